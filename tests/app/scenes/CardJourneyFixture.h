/*
 * Drives the card screens of the running app for tests. Each opening step runs frames until the
 * scene's manager is found and ready, then hands it back by reference. Those references point into
 * loaded scenes, so a test asks again after a scene change. Typing goes through the name's own
 * button and the focused field, and the saved count comes from the data controller.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/AppSceneFixture.h"
#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/pictures/TextureUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "collection/CardsSceneManager.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "input/buttons/BaseButton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/engine/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/widgets/InputField.h"

namespace tollavex::scene_test {

namespace fs = std::filesystem;

// The card journey as a fan makes it: the home screen, the editor, typing on the card.
inline std::shared_ptr<Texture> ReadPicture(const fs::path& path) {
    return TextureUtils::GetTexture2D(path.string());
}

class CardJourneyTest : public AppSceneTest {
  protected:
    DataController& Controller() { return *Singleton::GetFirst<DataController>(); }

    CardsSceneManager& OpenHome() {
        GetEngine().Scenes().LoadScene(SceneName::MAIN);
        CardsSceneManager* cards = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            cards = FindInScene<CardsSceneManager>(GetEngine(), SceneName::MAIN);
            return cards && cards->IsListReady();
        }));
        return *cards;
    }

    // A found manager is not enough: the customizer must exist and have finished switching layout,
    // since the tests go straight to its labels.
    AddEditCardSceneManager& WaitForEditor() {
        AddEditCardSceneManager* editor = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            editor = FindInScene<AddEditCardSceneManager>(GetEngine(), SceneName::ADD_EDIT_CARD);
            return editor && editor->IsInitialized() && editor->GetCardCustomizer() &&
                   !editor->GetCardCustomizer()->IsSwitchingLayout();
        }));
        return *editor;
    }

    // What a fan does: taps the card's name, types.
    void TypeName(AddEditCardSceneManager& editor, const std::string& name) {
        KELCardCustomizer& card = *editor.GetCardCustomizer();
        BaseButton* button = card.nameText.element2.Get();
        ASSERT_TRUE(button && button->clickCallBack);
        // Runs the button's callback directly, so no pointer position is involved; the focus check
        // below shows that the tap reached the field.
        button->clickCallBack(*button);
        InputField* field = editor.inputField.Get();
        ASSERT_TRUE(field && field->IsFocused());
        // Selecting everything first makes the insert replace the old text, so "Tess" followed by
        // "Tess Marlow" does not leave both names.
        field->SelectAll();
        field->InsertText(name);
    }

    size_t SavedCardCount() {
        const auto& cards = Controller().SavedData().customizedCards;
        // The list is optional, and one that was never created counts as zero cards.
        return cards ? cards->size() : 0;
    }
};

}  // namespace tollavex::scene_test
