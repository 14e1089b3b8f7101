/*
 * Runs desktop::toEngineKey over a table of SDL keycodes and compares each result with the engine
 * key listed beside it.
 */
#include <gtest/gtest.h>

#include "frontends/desktop/KeyMapping.h"

namespace {

using engine::KeyCode;

TEST(KeyMapping, TheBattleBindingsAndTheBackKey)
{
    // Several SDL keys may share one engine key: both Return and keypad Enter must give Enter.
    // Keys without an engine counterpart must give None.
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right},
        {SDLK_a, KeyCode::A},
        {SDLK_d, KeyCode::D},
        {SDLK_s, KeyCode::S},
        {SDLK_w, KeyCode::W},
        {SDLK_r, KeyCode::R},
        {SDLK_n, KeyCode::N},
        {SDLK_z, KeyCode::Z},
        {SDLK_1, KeyCode::Digit1},
        {SDLK_4, KeyCode::Digit4},
        {SDLK_KP_3, KeyCode::Digit3},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Enter},
        {SDLK_KP_ENTER, KeyCode::Enter},
        {SDLK_ESCAPE, KeyCode::Back},
        {SDLK_AC_BACK, KeyCode::Back},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_LSHIFT, KeyCode::Shift},
        {SDLK_UNKNOWN, KeyCode::None},
        {SDLK_PRINTSCREEN, KeyCode::None},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row by its
    // SDL name.
    for (const auto& c : cases) EXPECT_EQ(desktop::toEngineKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

}  // namespace
