/*
 * Turns the menus' exit request directly into the application's quit request.
 */
#include "menus/MenuAds.h"

#include "platform/Application.h"

void MenuAds::ShowStartAppSplashAndQuite() { platform::Application::Quit(); }
