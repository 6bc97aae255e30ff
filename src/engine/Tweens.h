#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toytrain::engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InOutSine };

/// The eased fraction for t in [0, 1].
float Evaluate(Ease ease, float t);

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Colour&) const = default;
};

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};

Colour Lerp(const Colour& a, const Colour& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);

/// Identifies a running tween or sequence; 0 is "none".
using TweenId = int;

/// Describes one float tween. Advanced by game time in the last step of every frame.
struct TweenSpec {
    float from = 0;
    float to = 1;
    float durationSeconds = 0;
    Ease ease = Ease::Linear;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    /// Optional id shared by tweens a caller wants to kill together.
    std::string id;
};

/// A chain of tweens, pauses and calls run one after another.
class Sequence {
public:
    Sequence& Append(TweenSpec tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& SetId(std::string id);
    Sequence& OnComplete(std::function<void()> callback);

private:
    friend class Tweens;
    std::vector<TweenSpec> _steps;
    std::string _id;
    std::function<void()> _onComplete;
};

/// Runs values over time with update and completion callbacks.
class Tweens {
public:
    static TweenId Run(TweenSpec tween);
    static TweenId Play(Sequence sequence);

    static TweenId Colour(const engine::Colour& from, const engine::Colour& to, float durationSeconds,
                          std::function<void(const engine::Colour&)> onUpdate,
                          std::function<void()> onComplete = {}, std::string id = {},
                          Ease ease = Ease::Linear);
    static TweenId Position(const Vector2& from, const Vector2& to, float durationSeconds,
                            std::function<void(const Vector2&)> onUpdate,
                            std::function<void()> onComplete = {}, std::string id = {},
                            Ease ease = Ease::Linear);

    /// Stops a tween at once: no further update, no completion.
    static void Kill(TweenId tween);
    /// Stops every tween with the given id.
    static int Kill(const std::string& id);
    static bool IsActive(TweenId tween);
    static bool IsActive(const std::string& id);
    static std::size_t ActiveCount();

    /// Engine frame step: advances every tween by `deltaSeconds`.
    static void Step(float deltaSeconds);
    static void Reset();
};

}  // namespace toytrain::engine
