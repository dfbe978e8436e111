/*
 * Edits one line of UTF-8 text in response to UI events. Select and Deselect switch the focus, and
 * while the field is focused, UpdateSelected applies the keyboard's strokes at the caret. Typing,
 * pasting, deleting and setText all go through replace, which filters the input, moves the caret
 * and raises onValueChanged if the text differs. After that, show copies the state to the text
 * component and the placeholder. The caret is a byte offset that must stay at the start of a
 * character or at the end of the text.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Strings.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace cb {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In "é", bytes C3 A9, C3 & C0 is C0 and counts;
// A9 & C0 is 80 and does not.
bool startsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

int characterCount(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(text, &startsCharacter));
}

}  // namespace

void TextField::setText(std::string_view text) {
    replace(0, _text.size(), text);
}

bool TextField::handles(UiEventType type) const {
    using enum UiEventType;
    const bool isEditing = type == UpdateSelected || type == Deselect || type == Submit || type == Cancel;
    return (isEditing && _isFocused) || Selectable::handles(type);
}

void TextField::handle(UiEventType type, UiEvent& event) {
    Selectable::handle(type, event);
    if (type == UiEventType::Select) setFocused(true);
    if (type == UiEventType::Deselect) setFocused(false);
    if (type == UiEventType::UpdateSelected) takeKeys();
    // Has to come before the selection is dropped: losing the focus overwrites _textBeforeEdit
    // with the current text.
    if (type == UiEventType::Cancel) setText(_textBeforeEdit);
    if (type == UiEventType::Submit || type == UiEventType::Cancel) EventSystem::select(nullptr);
}

void TextField::describe(Fields& fields) {
    Selectable::describe(fields);
    fields("text", _text);
    fields("textComponent", textComponent);
    fields("placeholder", placeholder);
    fields("characterLimit", characterLimit);
}

void TextField::onEnable() {
    Selectable::onEnable();
    if (!textComponent) textComponent = object().getComponentInChildren<Text>();
    show();
}

void TextField::onDisable() {
    Selectable::onDisable();
    // Cleared first, so that a Deselect that follows finds no change in setFocused and raises no
    // onEndEdit.
    _isFocused = false;
    if (EventSystem::selected() == &object()) EventSystem::select(nullptr);
}

void TextField::setFocused(bool focused) {
    // A repeated Select ends here and so keeps the caret and the text that Cancel restores.
    if (std::exchange(_isFocused, focused) == focused) return;
    _textBeforeEdit = _text;
    _caret = _text.size();
    show();
    if (!focused) onEndEdit(std::string(_text));
}

void TextField::takeKeys() {
    for (const KeyStroke& stroke : Keyboard::strokes()) {
        switch (stroke.key) {
            case Key::Text: replace(_caret, _caret, stroke.text); break;
            case Key::Paste: replace(_caret, _caret, Clipboard::text()); break;
            case Key::Copy: Clipboard::setText(_text); break;
            case Key::Backspace: replace(beforeCaret(), _caret, {}); break;
            case Key::Delete: replace(_caret, afterCaret(), {}); break;
            case Key::Left: _caret = beforeCaret(); break;
            case Key::Right: _caret = afterCaret(); break;
            case Key::Home: _caret = 0; break;
            case Key::End: _caret = _text.size(); break;
            default: break;
        }
        show();
    }
}

/// Takes only what fits into the limit and on one line.
void TextField::replace(size_t from, size_t to, std::string_view typed) {
    std::string edited = _text.substr(0, from);
    const std::string tail = _text.substr(to);
    // The count starts with the text kept on both sides. With a limit of 5 and "abcd" kept, typing
    // "xy" takes x (5) and stops at y (6). Control characters are dropped without being counted.
    for (int count = characterCount(edited) + characterCount(tail); !typed.empty();) {
        const char32_t character = takeCodePoint(typed);
        if (character < ' ') continue;
        if (characterLimit > 0 && ++count > characterLimit) break;
        appendCodePoint(edited, character);
    }
    // Set before the comparison, so the caret moves behind the typed part even when the text stays
    // the same.
    _caret = edited.size();
    edited += tail;
    if (edited == _text) return;
    _text = edited;
    show();
    // Passes the local copy, which stays unchanged if a handler sets the text again.
    onValueChanged(edited);
}

size_t TextField::beforeCaret() const {
    // At 0 this stays 0, which makes Backspace there replace an empty range.
    size_t place = _caret;
    while (place > 0 && !startsCharacter(_text[--place])) continue;
    return place;
}

size_t TextField::afterCaret() const {
    // Taking one code point shortens the rest, so the size difference is the next offset: in "éa"
    // from 0, 3 - 1 = 2.
    std::string_view rest = std::string_view(_text).substr(_caret);
    if (!rest.empty()) takeCodePoint(rest);
    return _text.size() - rest.size();
}

void TextField::show() {
    if (placeholder) placeholder->setActive(_text.empty() && !_isFocused);
    if (!textComponent) return;
    textComponent->richText = false;
    textComponent->text = _text;
    // The caret mark goes only into the displayed copy: "ab" with the caret at 1 shows "a|b",
    // while _text stays "ab".
    if (_isFocused) textComponent->text.insert(_caret, "|");
}

}  // namespace cb
