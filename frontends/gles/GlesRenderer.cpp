#include "frontends/gles/GlesRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "engine/textures/Texture2D.h"

namespace gles {

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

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

const char* const _fragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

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

}  // namespace

GlesRenderer::GlesRenderer()
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, _vertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, _fragmentShader);
    if (vertex != 0 && fragment != 0) {
        _program = glCreateProgram();
        glAttachShader(_program, vertex);
        glAttachShader(_program, fragment);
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
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    if (_program == 0) return;
    _screenUniform = glGetUniformLocation(_program, "u_screen");
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = makeTexture(1, 1, white);
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

GlesRenderer::~GlesRenderer()
{
    for (auto& [id, upload] : _textures) {
        if (upload.texture != 0) glDeleteTextures(1, &upload.texture);
    }
    if (_white != 0) glDeleteTextures(1, &_white);
    if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
    if (_program != 0) glDeleteProgram(_program);
}

void GlesRenderer::setOutput(int width, int height, const PixelMapping& mapping)
{
    _width = width;
    _height = height;
    _mapping = mapping;
}

void GlesRenderer::beginFrame(engine::Size)
{
    ++_frame;
    _stats = Stats{};
    _clips.clear();
    _batchTexture = 0;
    _vertices.clear();
    _indices.clear();
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (_program == 0) return;
    glEnable(GL_BLEND);
    // Straight alpha in, an opaque picture out.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(_program);
    glUniform2f(_screenUniform, static_cast<float>(std::max(_width, 1)), static_cast<float>(std::max(_height, 1)));
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
}

void GlesRenderer::endFrame()
{
    flush();
    _clips.clear();
    glDisable(GL_SCISSOR_TEST);
    evictUnused();
    _lastStats = _stats;
}

void GlesRenderer::addVertex(const engine::Vector2& design, float u, float v, const engine::ColorRGBA& c)
{
    const engine::Vector2 p = _mapping.toPixel(design);
    _vertices.push_back(GpuVertex{p.x, p.y, u, v, c.r, c.g, c.b, c.a});
}

void GlesRenderer::reserve(std::size_t vertices)
{
    if (_vertices.size() + vertices > _maxBatchVertices) flush();
}

void GlesRenderer::drawQuad(const engine::QuadCommand& quad)
{
    if (quad.color.a == 0 || _program == 0) return;
    const GLuint texture = quad.texture ? textureFor(*quad.texture) : _white;
    if (texture == 0) return;
    useTexture(texture);
    reserve(4);

    // Texture coordinates of the corners (bottom-left, bottom-right, top-right, top-left).
    float u[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float v[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    if (quad.texture) {
        const float tw = static_cast<float>(std::max(quad.texture->width(), 1));
        const float th = static_cast<float>(std::max(quad.texture->height(), 1));
        const float u0 = quad.textureRect.x / tw;
        const float u1 = (quad.textureRect.x + quad.textureRect.width) / tw;
        const float v0 = quad.textureRect.y / th;  // top of the region
        const float v1 = (quad.textureRect.y + quad.textureRect.height) / th;
        if (quad.textureRotated) {
            // Stored turned 90 degrees clockwise: the picture's top-left is the
            // region's top-right, its bottom-left the region's top-left.
            const float ru[4] = {u0, u0, u1, u1};
            const float rv[4] = {v0, v1, v1, v0};
            std::copy(ru, ru + 4, u);
            std::copy(rv, rv + 4, v);
        } else {
            const float nu[4] = {u0, u1, u1, u0};
            const float nv[4] = {v1, v1, v0, v0};
            std::copy(nu, nu + 4, u);
            std::copy(nv, nv + 4, v);
        }
    }
    const auto base = static_cast<std::uint16_t>(_vertices.size());
    for (int i = 0; i < 4; ++i) addVertex(quad.corners[i], u[i], v[i], quad.color);
    const std::uint16_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
    for (std::uint16_t i : quadIndices) _indices.push_back(static_cast<std::uint16_t>(base + i));
}

void GlesRenderer::drawTriangles(const engine::Texture2D* texture, const std::vector<engine::Vertex>& vertices)
{
    if (vertices.size() < 3 || _program == 0) return;
    const GLuint glTexture = texture ? textureFor(*texture) : _white;
    if (glTexture == 0) return;
    useTexture(glTexture);
    const std::size_t count = vertices.size() - vertices.size() % 3;
    for (std::size_t i = 0; i < count; i += 3) {
        reserve(3);
        const auto base = static_cast<std::uint16_t>(_vertices.size());
        for (std::size_t k = 0; k < 3; ++k) {
            const engine::Vertex& in = vertices[i + k];
            addVertex(in.position, texture ? in.uv.x : 0.5f, texture ? in.uv.y : 0.5f, in.color);
            _indices.push_back(static_cast<std::uint16_t>(base + k));
        }
    }
}

void GlesRenderer::drawPolygonOutline(const std::vector<engine::Vector2>& polygon, engine::ColorRGBA color)
{
    if (polygon.size() < 2 || _program == 0) return;
    flush();
    for (const engine::Vector2& p : polygon) addVertex(p, 0.5f, 0.5f, color);
    glBindTexture(GL_TEXTURE_2D, _white);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(GpuVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    glDrawArrays(GL_LINE_LOOP, 0, static_cast<GLsizei>(_vertices.size()));
    ++_stats.drawCalls;
    _vertices.clear();
    _batchTexture = 0;
}

void GlesRenderer::pushClip(const std::vector<engine::Vector2>& polygon, bool inverted)
{
    flush();
    std::optional<Scissor> outer = _clips.empty() ? std::nullopt : _clips.back();
    if (inverted || polygon.empty()) {
        // Drawing outside a shape is no rectangle: the outer clip stays.
        _clips.push_back(outer);
        applyClip();
        return;
    }
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& p : polygon) {
        const engine::Vector2 px = _mapping.toPixel(p);
        minX = std::min(minX, px.x);
        maxX = std::max(maxX, px.x);
        minY = std::min(minY, px.y);
        maxY = std::max(maxY, px.y);
    }
    // Pixels from the top, then GL's rows from the bottom.
    int x0 = static_cast<int>(std::floor(minX));
    int x1 = static_cast<int>(std::ceil(maxX));
    int top = static_cast<int>(std::floor(minY));
    int bottom = static_cast<int>(std::ceil(maxY));
    if (outer) {
        x0 = std::max(x0, outer->x);
        x1 = std::min(x1, outer->x + outer->w);
        bottom = std::min(bottom, _height - outer->y);
        top = std::max(top, _height - outer->y - outer->h);
    }
    Scissor rect;
    rect.x = x0;
    rect.w = std::max(0, x1 - x0);
    rect.y = _height - bottom;
    rect.h = std::max(0, bottom - top);
    _clips.push_back(rect);
    applyClip();
}

void GlesRenderer::popClip()
{
    flush();
    if (!_clips.empty()) _clips.pop_back();
    applyClip();
}

void GlesRenderer::applyClip()
{
    if (_clips.empty() || !_clips.back()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Scissor& rect = *_clips.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.w, rect.h);
}

void GlesRenderer::useTexture(GLuint texture)
{
    if (texture != _batchTexture) {
        flush();
        _batchTexture = texture;
    }
}

void GlesRenderer::flush()
{
    if (!_indices.empty() && _batchTexture != 0) {
        const double start = now();
        glBindTexture(GL_TEXTURE_2D, _batchTexture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(GpuVertex)), _vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint16_t)),
                     _indices.data(), GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<void*>(offsetof(GpuVertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              reinterpret_cast<void*>(offsetof(GpuVertex, r)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT, nullptr);
        ++_stats.drawCalls;
        _stats.vertices += static_cast<int>(_vertices.size());
        _stats.glSeconds += now() - start;
    }
    _vertices.clear();
    _indices.clear();
}

GLuint GlesRenderer::textureFor(const engine::Texture2D& texture)
{
    auto found = _textures.find(texture.id());
    if (found != _textures.end()) {
        found->second.lastUsedFrame = _frame;
        return found->second.texture;
    }
    Upload upload;
    upload.lastUsedFrame = _frame;
    if (texture.width() > 0 && texture.height() > 0 &&
        texture.pixels().size() == static_cast<std::size_t>(texture.width()) * texture.height() * 4) {
        const double start = now();
        upload.texture = makeTexture(texture.width(), texture.height(), texture.pixels().data());
        ++_stats.uploads;
        _stats.glSeconds += now() - start;
    }
    // A failed upload is remembered too, so it is not retried every frame.
    _textures.emplace(texture.id(), upload);
    return upload.texture;
}

void GlesRenderer::evictUnused()
{
    if (_frame % 60 != 0) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsedFrame > _evictAfterFrames) {
            if (it->second.texture != 0) glDeleteTextures(1, &it->second.texture);
            if (_batchTexture == it->second.texture) _batchTexture = 0;
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gles
