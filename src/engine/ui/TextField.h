#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace cb {

class Text;

/// One line of text that can be edited while it is selected.
class TextField final : public Selectable {
public:
    Handle<Text> textComponent;       ///< the first text below, unless set
    Handle<SceneObject> placeholder;  ///< active while there is no text
    int characterLimit = 0;           ///< 0 for none

    Event<const std::string&> onValueChanged;
    /// On submit, and when it loses the selection.
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    bool isFocused() const { return _isFocused; }

    bool handles(UiEventType type) const override;
    void handle(UiEventType type, UiEvent& event) override;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    void setFocused(bool focused);
    void takeKeys();
    void replace(size_t from, size_t to, std::string_view typed);
    size_t beforeCaret() const;
    size_t afterCaret() const;
    void show();

    std::string _text;
    std::string _textBeforeEdit;
    size_t _caret = 0;  ///< in bytes
    bool _isFocused = false;
};

}  // namespace cb
