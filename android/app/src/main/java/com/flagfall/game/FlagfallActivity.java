package com.flagfall.game;

import org.libsdl.app.SDLActivity;

// SDL's activity runs the game: it loads these libraries in order and calls SDL_main in the
// last one (the game, built from app/ as libmain.so).
public class FlagfallActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "openal", "main"};
    }
}
