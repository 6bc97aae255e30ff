#pragma once

#include <optional>
#include <string>

#include "ui/navigation/INavigator.h"

namespace toytrain::navigation {

/// Navigation through the engine's scene manager. Holds no state: instances are interchangeable.
class Navigator final : public INavigator {
public:
    void LoadScene(Scene scene) override;
    void AddScene(Scene scene) override;
    void RemoveScene(Scene scene) override;
    void ReplaceScene(Scene sceneToReplace, Scene sceneToLoad) override;
    bool IsSceneLoaded(Scene scene) const override;

    /// The engine's name of the scene; none (with an error) for a value outside the list.
    static std::optional<std::string> GetSceneName(Scene scene);
};

}  // namespace toytrain::navigation
