#include "ui/LoadingAnimation.h"

#include "engine/core/Node.h"
#include "ui/FrameAssets.h"

// Until the layer's skeleton node lands, the animation's place is held by an empty node of the
// animation's size, so loading screens keep their layout.
std::shared_ptr<engine::Node> makeLoadingAnimation() {
    constexpr engine::Size kAnimationSize{400, 400};
    auto node = engine::Node::create();
    node->setContentSize(kAnimationSize);
    node->setPivot({0.5f, 0.5f});
    return node;
}
