package com.popsling.game;

import org.libsdl.app.SDLActivity;

// SDL's activity (its Java glue is copied in beside this, docs/android.md) loads these
// libraries and calls SDL_main in the last one, libmain.so.
public class PopslingActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "main"};
    }
}
