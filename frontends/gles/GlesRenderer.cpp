/*
 * Turns the vertex and index lists collected by the shared batch renderer into OpenGL ES 2 draw
 * calls. The constructor builds one shader program, two buffers and a white texel; setOutput
 * stores the size and mapping the base class needs when a frame begins. startFrame then sets the
 * state that lasts for the frame (blending, program, screen size, bound buffers), and drawBatch
 * and drawLineLoop rely on it, uploading into whatever buffers are bound. Without a working
 * program, frames are still cleared but nothing is drawn and no texture is made. readPixels copies
 * the picture back with its top row first.
 */
#include "frontends/gles/GlesRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "engine/textures/Texture2D.h"

namespace gles {

namespace {

// Seconds on a clock that never runs backwards, so the difference of two calls is a usable
// duration.
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Pixels (y down) become clip space (y up). With u_screen = (800, 600), pixel (0, 0) gives (-1,
// 1), (400, 300) gives (0, 0) and (800, 600) gives (1, -1).
const char* const _vertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_screen;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// The same source builds on ES 2 and on desktop GL 2.1 (which knows no precision).
const char* const _fragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Returns 0 when the source does not compile, with the failed shader already deleted, so the
// caller has nothing to free in that case.
GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new texture bound. Nothing restores the old binding because both draw methods bind
// their own texture before drawing.
GLuint makeTexture(int width, int height, const std::uint8_t* pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Any size (no mipmaps, edges clamped): what WebGL 1 allows for every picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

GLuint glName(draw::TextureHandle handle) { return static_cast<GLuint>(handle); }

}  // namespace

// Texture coordinates half a texel inside each region: linear filtering at a
// region's edge would otherwise blend in the atlas texel beyond it (a thin
// seam where two background tiles meet).
GlesRenderer::GlesRenderer() : draw::BatchRenderer(Traits{0.5f, false})
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, _vertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, _fragmentShader);
    if (vertex != 0 && fragment != 0) {
        _program = glCreateProgram();
        glAttachShader(_program, vertex);
        glAttachShader(_program, fragment);
        // Attribute locations take effect at the next link, so they are bound before it. The
        // numbers 0, 1 and 2 must match those in startFrame and pointAttributes.
        glBindAttribLocation(_program, 0, "a_position");
        glBindAttribLocation(_program, 1, "a_uv");
        glBindAttribLocation(_program, 2, "a_color");
        glLinkProgram(_program);
        GLint ok = GL_FALSE;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            glDeleteProgram(_program);
            _program = 0;
        }
    }
    // A shader attached to a program is merely marked here and goes away with the program. If one
    // of the two failed to compile, this frees the other.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    if (_program == 0) return;
    _screenUniform = glGetUniformLocation(_program, "u_screen");
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = makeTexture(1, 1, white);
}

// The uploads must go here and not in the base destructor: releasing them calls the virtual
// destroyTexture, and this class's override no longer exists once the base destructor runs.
GlesRenderer::~GlesRenderer()
{
    releaseAllTextures();
    if (_white != 0) glDeleteTextures(1, &_white);
    if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
    if (_program != 0) glDeleteProgram(_program);
}

void GlesRenderer::setOutput(int width, int height, const PixelMapping& mapping)
{
    _width = width;
    _height = height;
    setMapping(mapping);
}

void GlesRenderer::outputSize(int& width, int& height) const
{
    width = _width;
    height = _height;
}

void GlesRenderer::startFrame()
{
    glViewport(0, 0, _width, _height);
    // A clip left over from the last frame would otherwise limit glClear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const engine::ColorRGBA c = clearColor();
    // The alpha of 1 written here lasts through the frame, since the blend function below keeps
    // the buffer's own alpha.
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (_program == 0) return;
    glEnable(GL_BLEND);
    // Straight alpha in, an opaque picture out.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(_program);
    // The shader divides by this size, so a zero width or height is raised to 1.
    glUniform2f(_screenUniform, static_cast<float>(std::max(_width, 1)), static_cast<float>(std::max(_height, 1)));
    glActiveTexture(GL_TEXTURE0);
    // Both buffers stay bound for the whole frame; the draw methods call glBufferData without
    // binding them again.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
}

// Must run after the vertex upload's buffer is bound, as GL ties the pointers to the current
// GL_ARRAY_BUFFER. The last arguments are byte offsets into that buffer. Colour bytes are
// normalised, so 255 reaches the shader as 1.0.
void GlesRenderer::pointAttributes()
{
    constexpr auto stride = static_cast<GLsizei>(sizeof(draw::BatchVertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(draw::BatchVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(draw::BatchVertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(draw::BatchVertex, r)));
}

void GlesRenderer::drawBatch(draw::TextureHandle texture, const std::vector<draw::BatchVertex>& vertices,
                             const std::vector<std::uint16_t>& indices)
{
    if (_program == 0 || texture == 0) return;
    // This measures the time spent inside the GL calls, not when the GPU finishes the work.
    const double start = now();
    glBindTexture(GL_TEXTURE_2D, glName(texture));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(draw::BatchVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STREAM_DRAW);
    pointAttributes();
    // With an index buffer bound, the null pointer means offset 0 in that buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
    addGlSeconds(now() - start);
}

void GlesRenderer::drawLineLoop(const std::vector<draw::BatchVertex>& points)
{
    if (_program == 0) return;
    // The white texel multiplied by the vertex colour leaves the plain colour, so lines need no
    // shader of their own.
    glBindTexture(GL_TEXTURE_2D, _white);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(draw::BatchVertex)), points.data(),
                 GL_STREAM_DRAW);
    pointAttributes();
    glDrawArrays(GL_LINE_LOOP, 0, static_cast<GLsizei>(points.size()));
}

void GlesRenderer::applyClip(const std::optional<draw::PixelRect>& clip)
{
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // GL's rows count from the bottom.
    glEnable(GL_SCISSOR_TEST);
    // The rectangle's bottom edge becomes its GL origin: with a height of 600, a clip at y = 100
    // and h = 50 starts at row 450.
    glScissor(clip->x, _height - clip->y - clip->h, clip->w, clip->h);
}

draw::TextureHandle GlesRenderer::createTexture(const engine::Texture2D& texture)
{
    if (_program == 0) return 0;
    const double start = now();
    // GL reads width * height * 4 bytes from this pointer, so the pixels must be tightly packed
    // RGBA.
    const GLuint made = makeTexture(texture.width(), texture.height(), texture.pixels().data());
    addGlSeconds(now() - start);
    return made;
}

void GlesRenderer::destroyTexture(draw::TextureHandle texture)
{
    const GLuint name = glName(texture);
    glDeleteTextures(1, &name);
}

// Returns false for an empty output or a GL error. After an error rgba has already been resized,
// and its contents must not be used.
bool GlesRenderer::readPixels(std::vector<std::uint8_t>& rgba) const
{
    if (_width <= 0 || _height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    rgba.resize(row * static_cast<std::size_t>(_height));
    // Errors left by earlier calls are drained first, so the check after the read concerns this
    // read alone.
    while (glGetError() != GL_NO_ERROR) {}
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> swap(row);
    // Rows are swapped from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with
    // 3, and row 2 stays where it is.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(top) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(bottom) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.begin(), swap.end(), b);
    }
    return true;
}

}  // namespace gles
