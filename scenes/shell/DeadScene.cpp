/*
 * Plays a dialogue by showing and hiding five nodes that are all built at the start. The screen
 * opens as step 1; each tap raises clickint and applies one row of kSteps, and the seventh tap
 * leaves for the hospital scene. Rows build on one another, since Keep and null texts retain what
 * earlier steps set, so moving or removing a row can change the look of later ones.
 */
#include "scenes/shell/DeadScene.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "ui/DesignCanvas.h"
#include "ui/Layout.h"
#include "ui/SceneChange.h"
#include "ui/TapAnywhere.h"

namespace {

constexpr const char* kBubble = "Clothes_Scene/bg_speak.png";
constexpr engine::Point kUpperBubblePlace{267, 1425};
constexpr engine::Point kLowerBubblePlace{68, 548};
constexpr float kUpperTextX = 448;
constexpr float kUpperTextDrop = 727;
constexpr float kLowerTextX = 242;
constexpr float kLowerTextDrop = 1631;
constexpr float kBubbleTextWidth = 400;
constexpr int kBubbleZ = 0;
constexpr int kTextZ = 1;
constexpr std::uint8_t kShown = 255;
constexpr std::uint8_t kHidden = 0;
const text::Style kTextStyle{.font = text::kRoundedFont,
                             .size = 55,
                             .color = engine::Colour{136, 136, 136, 255},
                             .outline = std::nullopt};
// Adds a wrapping width of 400 for the two bubbles; the centred caption uses the plain style and
// has no such width.
const text::Style kBubbleTextStyle = [] {
    text::Style style = kTextStyle;
    style.lineWidth = kBubbleTextWidth;
    return style;
}();

constexpr const char* kCallForHelp = "快来人啊，这个人晕倒了！！！";
constexpr const char* kAmbulance = "120到了，马上进行抢救";
constexpr const char* kTwoDaysLater = "两天后...";

// What one step of the dialogue shows: each node shown, hidden or left as it is, and the new text
// of a bubble.
enum class Look { Keep, Show, Hide };
// A null text keeps the words the bubble already has, even while it is hidden, and a null log line
// logs nothing. In step 5 the lower bubble returns with new words, while the hidden upper one
// holds its step 3 text until step 6 replaces it.
struct Step {
    Look upperBubble, lowerBubble, upperText, lowerText, caption;
    const char* newUpperText;
    const char* newLowerText;
    const char* logLine;
};
using L = Look;
// Steps 2 to 7; the tap after step 7 leaves.
constexpr Step kSteps[] = {
    {L::Show, L::Keep, L::Show, L::Keep, L::Keep, nullptr, nullptr, " 2"},
    {L::Keep, L::Keep, L::Keep, L::Keep, L::Keep,
     "这个人已经没什么大碍了，就是过度疲劳需要好好休息", nullptr, " 3"},
    {L::Hide, L::Hide, L::Hide, L::Hide, L::Show, nullptr, nullptr, " 4"},
    {L::Hide, L::Show, L::Hide, L::Show, L::Hide, nullptr, "我这是在哪里?", " 5"},
    {L::Show, L::Show, L::Show, L::Show, L::Hide,
     "易和医院，你累晕过去了，需要好好休息，也不能为了赚钱不要命啊", nullptr, nullptr},
    {L::Show, L::Show, L::Show, L::Show, L::Hide, nullptr, "谢谢护士，我会注意的。", " 6"},
};
constexpr int kFirstStep = 1;
// With six rows this is 1 + 6 + 1 = 8, one past the last step shown. It follows the table's size,
// so an added row delays the exit by one tap.
constexpr int kLeavingStep = kFirstStep + static_cast<int>(std::size(kSteps)) + 1;

// Keep matches neither test, so the node's opacity stays as the previous step left it.
void applyLook(engine::Node& node, Look look) {
    if (look == Look::Show) node.setOpacity(kShown);
    if (look == Look::Hide) node.setOpacity(kHidden);
}

using Row = layout::Row<DeadScene>;
// init fetches these nodes by row number, so a new row belongs at the end or the numbers there
// must change too. Only the lower bubble and its call for help start visible. The upper label
// already holds the ambulance line, which is why step 2 shows it without giving a new text.
const Row kScreen[] = {
    {.source = kBubble,
     .place = kUpperBubblePlace,
     .pivot = layout::kLowerLeft,
     .z = kBubbleZ,
     .opacity = kHidden},
    {.source = kBubble, .place = kLowerBubblePlace, .pivot = layout::kLowerLeft, .z = kBubbleZ},
    {.kind = layout::Kind::Label,
     .source = kAmbulance,
     .place = canvas::fromTop(kUpperTextX, kUpperTextDrop),
     .pivot = layout::kTopLeft,
     .z = kTextZ,
     .style = kBubbleTextStyle,
     .opacity = kHidden},
    {.kind = layout::Kind::Label,
     .source = kCallForHelp,
     .place = canvas::fromTop(kLowerTextX, kLowerTextDrop),
     .pivot = layout::kTopLeft,
     .z = kTextZ,
     .style = kBubbleTextStyle},
    {.kind = layout::Kind::Label,
     .source = kTwoDaysLater,
     .place = canvas::kCentre,
     .z = kTextZ,
     .style = kTextStyle,
     .opacity = kHidden},
};

}  // namespace

std::shared_ptr<DeadScene> DeadScene::createScene() {
    return create();
}

std::shared_ptr<DeadScene> DeadScene::create() {
    return engine::makeNode<DeadScene>();
}

DeadScene::~DeadScene() = default;

bool DeadScene::init() {
    if (!Scene::init()) return false;
    const layout::Placed screen = layout::build(*this, kScreen);
    upperBubble_ = screen.picture(0);
    lowerBubble_ = screen.picture(1);
    upperText_ = screen.label(2);
    lowerText_ = screen.label(3);
    caption_ = screen.label(4);

    // The counter is static and outlives the scene object, so it is set back to match the freshly
    // built nodes.
    clickint = kFirstStep;
    onTapAnywhere(*this, [this] { tapped(); });
    return true;
}

void DeadScene::tapped() {
    // Leaving sets the counter back to 1, so without this check a tap during the fade would count
    // as step 2 and change the bubbles on the outgoing screen.
    if (exit_.isLeaving()) return;
    const int n = ++clickint;
    engine::log(" clickint = %d", n);
    if (n >= kLeavingStep) {
        clickint = kFirstStep;
        exit_.withFade(SceneId::Hospital);
        return;
    }
    // Step 2 is row 0 and step 7 is row 5; the exit test above keeps larger steps from indexing
    // past the table.
    const Step& step = kSteps[static_cast<std::size_t>(n - kFirstStep - 1)];
    applyLook(*upperBubble_, step.upperBubble);
    applyLook(*lowerBubble_, step.lowerBubble);
    applyLook(*upperText_, step.upperText);
    applyLook(*lowerText_, step.lowerText);
    applyLook(*caption_, step.caption);
    if (step.newUpperText != nullptr) upperText_->setText(step.newUpperText);
    if (step.newLowerText != nullptr) lowerText_->setText(step.newLowerText);
    if (step.logLine != nullptr) engine::log("%s", step.logLine);
}
