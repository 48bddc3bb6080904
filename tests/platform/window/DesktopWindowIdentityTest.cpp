#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/DesktopProcess.h"
#include "platform/render/Texture.h"
#include "platform/window/DesktopWindow.h"

// Last: Xlib's macros (None, Bool, Status) clash with names in the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tollavex::test {
namespace {

// The window's _NET_WM_ICON: width, height, then one ARGB word a pixel, top row first.
std::vector<unsigned long> ReadIcon(Display* display, Window window) {
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, icon, 0, LONG_MAX, False, XA_CARDINAL, &type, &format,
                       &count, &after, &data);
    std::vector<unsigned long> words;
    if (data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        words.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return words;
}

void ExpectNear(unsigned long argb, Color32 expected) {
    const int channels[] = {int(argb >> 24 & 0xFF), int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF),
                            int(argb & 0xFF)};
    const int wanted[] = {expected.a, expected.r, expected.g, expected.b};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(channels[i], wanted[i], 2) << "channel " << i << " of " << std::hex << argb;
}

TEST(DesktopWindowIdentityTest, TheWindowCarriesItsTitleClassAndIconForTheDesktop) {
    if (!IsOnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed; the window test needs it";
    std::string whyNot;
    auto server = XvfbServer::Start(whyNot);
    ASSERT_TRUE(server) << whyNot;
    setenv("DISPLAY", server->Display().c_str(), 1);
    for (const char* name : {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_VIDEO_X11_WMCLASS"})
        unsetenv(name);

    auto window =
        DesktopWindow::Open({.title = "Tollavex", .appId = "app.example.Cards"}, 180, 320, whyNot);
    ASSERT_TRUE(window) << whyNot;
    // A 3 × 2 icon: opaque red at the top left, half-transparent orange at the bottom left.
    const Color32 red{255, 0, 0, 255}, orange{200, 100, 50, 128}, clear{0, 0, 0, 0};
    const std::vector<Color32> bottomUp = {orange, clear, clear, red, clear, clear};
    auto icon = Texture::FromPixels32(3, 2, bottomUp);
    ASSERT_TRUE(icon);
    window->SetIcon(*icon);

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(window->GetWindowId()), &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;

    char* name = nullptr;
    ASSERT_TRUE(XFetchName(display, xwindow, &name));
    EXPECT_STREQ(name, "Tollavex");
    XFree(name);
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(display, xwindow, &hint));
    EXPECT_STREQ(hint.res_class, "app.example.Cards");
    XFree(hint.res_name);
    XFree(hint.res_class);

    const auto words = ReadIcon(display, xwindow);
    ASSERT_EQ(words.size(), 2u + 6u);
    EXPECT_EQ(words[0], 3u);
    EXPECT_EQ(words[1], 2u);
    ExpectNear(words[2], red);
    ExpectNear(words[5], orange);
    ExpectNear(words[3], clear);

    window.reset();
    unsetenv("DISPLAY");
}

}  // namespace
}  // namespace tollavex::test
