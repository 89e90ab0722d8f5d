/*
 * Covers a scene change with a black layer that fades in over both scenes and out again. Both are
 * children of the transition meanwhile; at full black the visible one is swapped, and at the end
 * the director is told, which then takes the entered scene back through releaseEntering.
 */
#include "engine/core/FadeTransition.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

namespace engine {

std::shared_ptr<FadeTransition> FadeTransition::create(std::shared_ptr<Scene> leaving,
                                                       std::shared_ptr<Scene> entering,
                                                       float duration) {
    auto transition = makeNode<FadeTransition>();
    transition->leaving_ = std::move(leaving);
    transition->entering_ = std::move(entering);
    transition->duration_ = duration;
    return transition;
}

void FadeTransition::onEnter() {
    if (leaving_) add(leaving_, 0);
    entering_->setVisible(false);
    add(entering_, 0);
    black_ = add(ColourLayer::create({0, 0, 0, 0}), 1);
    Scene::onEnter();

    // A duration of 1 gives 0.5 s to black and 0.5 s back.
    const float half = duration_ / 2;
    black_->run(sequence(fadeIn(half), callFunction([this] {
                             if (leaving_) leaving_->setVisible(false);
                             entering_->setVisible(true);
                         }),
                         fadeOut(half),
                         callFunction([this] { Director::instance().finishTransition(*this); })));
}

std::shared_ptr<Scene> FadeTransition::releaseEntering() {
    if (!entering_) return nullptr;
    detachChild(entering_.get());
    entering_->setVisible(true);
    // The move leaves entering_ empty, so a second call returns nullptr.
    return std::move(entering_);
}

}  // namespace engine
