#include "input/widgets/TextLinkOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/render/text/MarkupLinks.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiText.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"

namespace tollavex {
namespace {

using namespace uitest;

TEST(MarkupLinksTest, LinkRangesAreBytesOfTheShownText) {
    struct Case {
        const char* markup;
        std::vector<std::pair<int, int>> ranges;
        std::vector<std::string> hrefs;
    };
    const Case cases[] = {
        {"Read <a href=\"https://a.example/terms\">the terms</a>.",
         {{5, 14}},
         {"https://a.example/terms"}},
        {"<b>&lt;3</b> <a href='https://b.example/?x=1&amp;y=2'>É</a><a "
         "href=\"http://c.example\">c</a>",
         {{3, 5}, {5, 6}},
         {"https://b.example/?x=1&y=2", "http://c.example"}},
        {"no links <i>here</i>", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto links = MarkupLinks::Find(c.markup);
        ASSERT_EQ(links.size(), c.ranges.size());
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].start, c.ranges[i].first);
            EXPECT_EQ(links[i].end, c.ranges[i].second);
            EXPECT_EQ(links[i].href, c.hrefs[i]);
        }
        EXPECT_EQ(MarkupLinks::ToPangoMarkup(c.markup).find("<a"), std::string::npos);
    }
}

// "Privacy policy" on the left half of a 600-wide label, "and terms" plain text after it.
class TextLinkOpenerTest : public ::testing::Test {
  protected:
    TextLinkOpenerTest() {
        UrlOpener::SetLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return true;
        });
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        RectTransform& box = scene.Box("Legal", {0, 0}, {600, 100});
        label = &box.GetSceneObject().AddComponent<UiText>();
        label->style.fontFamily = "DejaVu Sans";
        label->style.fontSizePx = 40;
        label->style.alignH = TextAlignH::Left;
        label->style.markup = true;
        label->color = Color::Black();
        label->text = "<a href=\"https://tollavex.example/privacy\">Privacy policy</a> and terms";
        opener = &box.GetSceneObject().AddComponent<TextLinkOpener>();
    }
    ~TextLinkOpenerTest() override { UrlOpener::SetLauncher({}); }

    void Click(Vector2 at) {
        input.InjectPointerDown(at);
        input.InjectPointerUp(at);
        scene.engine.RunFrames(2);
    }

    UiScene scene{600, 100};
    InputState input{scene.engine};
    EventSystem& events = scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
    UiText* label = nullptr;
    TextLinkOpener* opener = nullptr;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(TextLinkOpenerTest, OpensTheLinkUnderTheClickAndNothingElsewhere) {
    scene.engine.Step();
    EXPECT_EQ(opener->FindLinkAt({60, 50}), "https://tollavex.example/privacy");
    // On the plain words, above the line and beyond the text's end.
    for (Vector2 elsewhere : {Vector2{380, 50}, Vector2{60, 95}, Vector2{590, 50}}) {
        SCOPED_TRACE(::testing::Message() << elsewhere.x << "," << elsewhere.y);
        EXPECT_EQ(opener->FindLinkAt(elsewhere), std::nullopt);
        Click(elsewhere);
    }
    EXPECT_TRUE(launched.empty());
    Click({60, 50});
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://tollavex.example/privacy"}));
}

TEST_F(TextLinkOpenerTest, ALinkThatIsNoWebAddressIsRefused) {
    label->text = "<a href=\"file:///etc/passwd\">Privacy policy</a> and terms";
    LogCapture log;
    Click({60, 50});
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "URL refused"));
}

}  // namespace
}  // namespace tollavex
