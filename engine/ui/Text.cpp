/*
 * Shows text through a label child and keeps the widget's box and that label in step. Setters that
 * can change the label's measurements hand the value on and then call updateSizeFromRenderer,
 * which takes over the label's size when adaptation is on and ends in onSizeChanged, where the
 * label is centred again. The label is made in init, so the setters need a widget whose init has
 * succeeded.
 */
#include "engine/ui/Text.h"

namespace engine {

RefPtr<Text> Text::create()
{
    RefPtr<Text> text(new Text());
    if (!text->init()) return nullptr;
    return text;
}

RefPtr<Text> Text::create(const std::string& string, const std::string& fontName, float fontSize)
{
    RefPtr<Text> text = create();
    if (!text) return nullptr;
    // The font goes straight to the label, so that setString measures a non-empty string once, in
    // its final font.
    text->_label->setSystemFontName(fontName);
    text->_label->setSystemFontSize(fontSize);
    text->setString(string);
    return text;
}

bool Text::init()
{
    if (!Widget::init()) return false;
    // Set before the first updateSizeFromRenderer below, so the widget starts out with the label's
    // size.
    _ignoreSize = true;
    _label = Label::createWithSystemFont("", "Arial", 10.0f);
    if (!_label) return false;
    addChild(_label.get(), -1);
    updateSizeFromRenderer();
    return true;
}

void Text::setString(const std::string& text)
{
    if (text == _label->getString()) return;
    _label->setString(text);
    updateSizeFromRenderer();
}

void Text::setFontName(const std::string& name)
{
    _label->setSystemFontName(name);
    updateSizeFromRenderer();
}

void Text::setFontSize(float size)
{
    _label->setSystemFontSize(size);
    updateSizeFromRenderer();
}

void Text::setTextAreaSize(const Size& size)
{
    _label->setDimensions(size.width, size.height);
    updateSizeFromRenderer();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment)
{
    _label->setHorizontalAlignment(alignment);
    updateSizeFromRenderer();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment)
{
    _label->setVerticalAlignment(alignment);
    updateSizeFromRenderer();
}

void Text::enableOutline(const ColorRGBA& color, int width)
{
    _label->enableOutline(color, width);
    updateSizeFromRenderer();
}

void Text::disableOutline()
{
    _label->disableOutline();
    updateSizeFromRenderer();
}

Size Text::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size(); }

void Text::onSizeChanged()
{
    if (!_label) return;
    const Size& size = getContentSize();
    // A 200 x 40 box puts the label at (100, 20), also when adaptation is off and the text is
    // smaller.
    _label->setPosition(size.width * 0.5f, size.height * 0.5f);
}

RefPtr<Widget> Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model)
{
    const auto* text = dynamic_cast<const Text*>(model);
    if (!text) return;
    const Label& from = *text->_label;
    // Values go directly to the label so the size is worked out once, at the end; copyProperties
    // applies the model's size mode afterwards.
    _label->setSystemFontName(from.getSystemFontName());
    _label->setSystemFontSize(from.getSystemFontSize());
    _label->setDimensions(from.getDimensions().width, from.getDimensions().height);
    _label->setAlignment(from.getHorizontalAlignment(), from.getVerticalAlignment());
    _label->setTextColor(from.getTextColor());
    if (from.getOutlineSize() > 0) _label->enableOutline(from.getOutlineColor(), from.getOutlineSize());
    _label->setString(from.getString());
    updateSizeFromRenderer();
}

}  // namespace engine
