#pragma once

#include <string>

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

// A label as a widget: system-font (or TTF file) text with colour, outline,
// alignment and an optional text area. With adaptation on (the default) the
// content size is the label's real size. Takes no touches unless enabled.
class Text : public Widget {
public:
    static RefPtr<Text> create();
    static RefPtr<Text> create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    std::size_t getStringLength() const { return _label->getStringLength(); }
    // A font name ("Arial") or a TrueType file.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _label->getSystemFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return _label->getSystemFontSize(); }
    void setTextColor(const ColorRGBA& color) { _label->setTextColor(color); }
    const ColorRGBA& getTextColor() const { return _label->getTextColor(); }
    // Lines wrap at the width; a height of 0 follows the text.
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const { return _label->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }
    void enableOutline(const ColorRGBA& color, int width);
    void disableOutline();

    Size getVirtualRendererSize() const override;
    Label* getVirtualRenderer() const { return _label.get(); }

protected:
    Text() = default;
    void onSizeChanged() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    RefPtr<Label> _label;
};

}  // namespace engine
