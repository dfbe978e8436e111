/*
 * Reads and writes the system clipboard while SDL's video is initialised, and otherwise falls back
 * on a string kept in the process.
 */
#include "engine/ui/Clipboard.h"

#include <memory>

#include <SDL.h>

namespace cb {
namespace {

std::string ownText;

}  // namespace

std::string Clipboard::text() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return ownText;
    // SDL allocates the returned text and leaves it to the caller to free with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Clipboard::setText(const std::string& text) {
    ownText = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

}  // namespace cb
