/*
 * Keeps one process-wide list of running tweens, each a chain of steps, and moves them forward by
 * a frame delta. Single tweens, colour and position blends and whole sequences all enter through
 * Add, which wraps them in a Running record and returns its handle. Step walks a copy of the list
 * and lets Advance spend the delta along each chain, calling back into user code on the way.
 * Killing a tween only sets a flag; Advance checks it after the callbacks, and Step drops flagged
 * records at its end.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toytrain::engine {

namespace {
// The killed flag also marks a tween that has run to its end, so a single flag decides removal and
// activity.
struct Running {
    TweenId handle = 0;
    std::string id;
    std::vector<TweenSpec> steps;
    std::size_t current = 0;
    float elapsed = 0;
    std::function<void()> onComplete;
    bool killed = false;
};

// Shared ownership keeps a record alive while Step's copy of the list holds it, even if a callback
// clears the list itself.
struct TweenState {
    std::vector<std::shared_ptr<Running>> running;
    TweenId nextHandle = 1;
};

TweenState& State()
{
    static TweenState state;
    return state;
}

TweenId Add(std::vector<TweenSpec> steps, std::string id, std::function<void()> onComplete)
{
    auto running = std::make_shared<Running>();
    running->handle = State().nextHandle++;
    running->id = std::move(id);
    running->steps = std::move(steps);
    running->onComplete = std::move(onComplete);
    State().running.push_back(running);
    return running->handle;
}

// A tween of any value with a Lerp, built on the float tween from 0 to 1.
template <typename T>
TweenId RunLerp(const T& from, const T& to, float durationSeconds, std::function<void(const T&)> onUpdate,
                std::function<void()> onComplete, std::string id, Ease ease)
{
    // Easing is applied to the progress before the blend, so a curve that passes 1 carries the
    // value beyond its target for a while: OutBack at t = 0.6 gives about 1.1.
    return Tweens::Run({0, 1, durationSeconds, ease,
                        [from, to, onUpdate = std::move(onUpdate)](float t) {
                            if (onUpdate) onUpdate(Lerp(from, to, t));
                        },
                        std::move(onComplete), std::move(id)});
}

// Advances one tween; returns true when it has finished.
bool Advance(Running& tween, float delta)
{
    // Time left over from one step flows into the next. With steps of 0.1 s and 0.5 s and a delta
    // of 0.25, the first ends and the second starts with 0.15, which is t = 0.3.
    float remaining = delta;
    bool stepEnded = false;
    while (tween.current < tween.steps.size() && !tween.killed) {
        TweenSpec& step = tween.steps[tween.current];
        // A timed step that follows one ending exactly on this frame starts with the next frame.
        if (stepEnded && remaining <= 0 && step.durationSeconds > 0) return false;
        tween.elapsed += remaining;
        const bool finished = tween.elapsed >= step.durationSeconds;
        // A step without duration goes straight to its end value, which also avoids a division by
        // zero. The cap at 1 makes the last update of a timed step land on its end however long
        // the frame was.
        const float t = step.durationSeconds <= 0 ? 1.0f : std::min(tween.elapsed / step.durationSeconds, 1.0f);
        if (step.onUpdate) step.onUpdate(step.from + (step.to - step.from) * Evaluate(step.ease, t));
        // The update callback may have killed this tween; leaving here skips the step's completion
        // as well.
        if (tween.killed) return true;
        if (!finished) return false;
        if (step.onComplete) step.onComplete();
        remaining = tween.elapsed - step.durationSeconds;
        tween.elapsed = 0;
        ++tween.current;
        stepEnded = true;
    }
    // A kill from a step's completion ends the loop and must also suppress the completion of the
    // whole chain.
    if (tween.killed) return true;
    if (tween.onComplete) tween.onComplete();
    return true;
}
}  // namespace

float Evaluate(Ease ease, float t)
{
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // The two halves meet at t = 0.5, where both give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f;
        // Being one more than c1 makes the curve start at 0: at t = 0, u is -1 and the sum is 1 -
        // c3 + c1.
        constexpr float c3 = c1 + 1;
        const float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    }
    return t;
}

Colour Lerp(const Colour& a, const Colour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Sequence& Sequence::Append(TweenSpec tween)
{
    // An id inside the appended spec plays no part here; the sequence runs under the one given to
    // SetId.
    _steps.push_back(std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    TweenSpec pause;
    pause.durationSeconds = seconds;
    _steps.push_back(std::move(pause));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    // The duration stays 0, so the call is made in the same frame in which the chain reaches it.
    TweenSpec call;
    call.onComplete = std::move(callback);
    _steps.push_back(std::move(call));
    return *this;
}

Sequence& Sequence::SetId(std::string id)
{
    _id = std::move(id);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback)
{
    _onComplete = std::move(callback);
    return *this;
}

TweenId Tweens::Run(TweenSpec tween)
{
    // Copied first, because the spec is moved into the list of steps below. Its completion stays
    // with the step, so the chain needs none of its own.
    std::string id = tween.id;
    return Add({std::move(tween)}, std::move(id), {});
}

TweenId Tweens::Play(Sequence sequence)
{
    return Add(std::move(sequence._steps), std::move(sequence._id), std::move(sequence._onComplete));
}

TweenId Tweens::Colour(const engine::Colour& from, const engine::Colour& to, float durationSeconds,
                       std::function<void(const engine::Colour&)> onUpdate, std::function<void()> onComplete,
                       std::string id, Ease ease)
{
    return RunLerp(from, to, durationSeconds, std::move(onUpdate), std::move(onComplete), std::move(id), ease);
}

TweenId Tweens::Position(const Vector2& from, const Vector2& to, float durationSeconds,
                         std::function<void(const Vector2&)> onUpdate, std::function<void()> onComplete,
                         std::string id, Ease ease)
{
    return RunLerp(from, to, durationSeconds, std::move(onUpdate), std::move(onComplete), std::move(id), ease);
}

void Tweens::Kill(TweenId tween)
{
    for (auto& running : State().running) {
        // Setting the flag is enough for a kill from inside a callback: Step skips a flagged tween
        // it has not reached yet.
        if (running->handle == tween) running->killed = true;
    }
}

int Tweens::Kill(const std::string& id)
{
    int killed = 0;
    for (auto& running : State().running) {
        // Tweens already killed but not yet removed are left out of the count.
        if (!running->killed && running->id == id) {
            running->killed = true;
            ++killed;
        }
    }
    return killed;
}

bool Tweens::IsActive(TweenId tween)
{
    const auto& running = State().running;
    // A killed tween counts as gone at once, although its record stays listed until a step ends.
    return std::any_of(running.begin(), running.end(),
                       [&](const auto& r) { return r->handle == tween && !r->killed; });
}

bool Tweens::IsActive(const std::string& id)
{
    const auto& running = State().running;
    return std::any_of(running.begin(), running.end(), [&](const auto& r) { return r->id == id && !r->killed; });
}

std::size_t Tweens::ActiveCount()
{
    const auto& running = State().running;
    return static_cast<std::size_t>(std::count_if(running.begin(), running.end(), [](const auto& r) { return !r->killed; }));
}

void Tweens::Step(float deltaSeconds)
{
    // Tweens started by a callback during this step begin with the next one.
    auto snapshot = State().running;
    for (auto& tween : snapshot) {
        if (!tween->killed && Advance(*tween, deltaSeconds)) tween->killed = true;
    }
    // Erases from the live list and not from the copy, so tweens added by callbacks are kept.
    std::erase_if(State().running, [](const auto& r) { return r->killed; });
}

void Tweens::Reset()
{
    State().running.clear();
    // Numbering starts over, so a handle kept from before the reset can match a later tween.
    State().nextHandle = 1;
}

}  // namespace toytrain::engine
