#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "save/Catalogue.h"
#include "ui/DayPictures.h"
#include "ui/Layout.h"
#include "ui/PagedIconGrid.h"
#include "ui/Toast.h"

class RoomTopLayer;
class SaveStore;
namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// What the clothing shop and the equipment shop share: the items of their categories that are on
// sale, eight to a page; the selected item's name, prices and description in the shopkeeper's
// bubble; and the purchase, saved at once, with its toasts. Each shop keeps its own buttons,
// selection and statics, and gives its places and looks here.
class MoneyShop {
  public:
    static constexpr GridShape kGrid{4, 2, {223.5f, 619.5f}, {268, 271}};
    static constexpr int kIconZ = 5;

    // How one shop's details and toasts differ from the other's.
    struct Look {
        engine::Point listPriceAt;
        engine::Point strikeAt;
        // A second speech bubble behind the details, shown with them.
        bool bubbleBehindDetails = false;
        // Glow and outline on the toast labels.
        bool toastEffects = false;
    };

    enum class Outcome { TooDear, NotSaved, Bought };

    // One group per category, in the shop's tab order.
    MoneyShop(engine::Node& scene, std::vector<catalogue::Category> categories, const Look& look);

    // Lists every item of every category that is on sale for the current slot, in catalogue
    // order, each with its icon (parked). A missing slot, or outfits of a character the slot's id
    // does not name, list nothing.
    void list(const SaveStore& save);
    // Gives every listed icon its picking listener.
    void listen(PagedIconGrid::Picked picked);

    PagedIconGrid& grid() { return grid_; }
    std::size_t count(int group) const { return grid_.count(group); }
    // The catalogue positions of the items on sale in `group`, in listing order.
    const std::vector<std::size_t>& positions(int group) const {
        return positions_.at(static_cast<std::size_t>(group));
    }

    // Shows the details of item `index` of `group` and returns its price now.
    int showDetails(const SaveStore& save, int group, std::size_t index);
    // Parks the details where they were built, or at `place`.
    void hideDetails(std::optional<engine::Point> place = std::nullopt);

    // Buys item `index` of `group` at `price`: money, owned list and levels, saved at once, then
    // the item leaves the listing and the success toast shows. Money short of the price, or a
    // write that fails (the change is undone), shows the failure toast.
    Outcome buy(SaveStore& save, int group, std::size_t index, int price, RoomTopLayer* topBar);

  private:
    std::optional<catalogue::ItemRecord> itemAt(const SaveStore& save, int group,
                                                std::size_t index) const;
    catalogue::Category categoryOf(int group) const;

    engine::Node* scene_;
    std::vector<catalogue::Category> categories_;
    Look look_;
    PagedIconGrid grid_;
    // Per group, the catalogue positions of the items on sale, beside their icons.
    std::vector<std::vector<std::size_t>> positions_;
    layout::Placed details_;
    engine::Label* name_ = nullptr;
    engine::Label* listPrice_ = nullptr;
    engine::Label* nowPrice_ = nullptr;
    engine::Label* description_ = nullptr;
    Toast success_;
    Toast failure_;
};

namespace money_shop {

// How one shop's counter differs from the other's: its backdrops, the piece of furniture by the
// grid (the equipment shop's counter, the clothing shop's rack) and two drawing orders.
struct CounterLook {
    DayPictures backdrop;
    const char* fixture;
    engine::Point fixtureAt;
    int fixtureZ;
    int shopkeeperZ;
    int greetingZ;
};

// What a shop moves around its grid.
struct Counter {
    engine::Sprite* speechBubble = nullptr;
    engine::Label* greeting = nullptr;
    engine::Sprite* selection = nullptr;
    engine::Label* pageLabel = nullptr;
};

inline constexpr const char* kSpeechBubble = "Clothes_Scene/bg_speak.png";
inline constexpr const char* kShopkeeper = "Clothes_Scene/cloth_img_people.png";
inline constexpr const char* kGridPanel = "Scene_Room/room_bg_menu.png";
inline constexpr const char* kFrame = "Clothes_Scene/clothes_bg_choose_0.png";
inline constexpr const char* kSelectionFrame = "Clothes_Scene/clothes_bg_choose_1.png";
inline constexpr engine::Point kBubbleAt{283, 1412};
inline constexpr int kFrameZ = 3;

// The backdrop of the hour (hanging below the top bar), the speech bubble with the greeting, the
// furniture, the shopkeeper, the grid panel, the parked selection frame and the page label.
Counter buildCounter(engine::Node& scene, const CounterLook& look, int hour);

}  // namespace money_shop

// The buttons under both shops' grids, in menu order (left, right, back, buy, the buy button to be
// disabled when built), then the back and buy captions. Each shop names the handlers `leftItem`,
// `rightItem`, `goBack` and `goBuy`.
namespace money_shop {

inline constexpr float kButtonCaptionSize = 60;
inline constexpr int kCaptionZ = 4;
inline constexpr float kLeftArrowX = 28;
inline constexpr float kRightArrowX = 1149;
inline constexpr engine::Point kBackAt{185, 52};
inline constexpr engine::Point kBuyAt{710, 52};
inline constexpr engine::Point kBackCaptionAt{363.5f, 136.5f};
inline constexpr engine::Point kBuyCaptionAt{889.5f, 136.5f};
// Row of the buy button among the rows below.
inline constexpr std::size_t kBuyRow = 3;

template <class Host>
std::vector<layout::Row<Host>> buttonRows(float arrowsY) {
    const text::Style caption = text::plain(text::kRoundedFont, kButtonCaptionSize);
    return {
        {.kind = layout::Kind::Button,
         .source = "Clothes_Scene/clothes_btn_left.png",
         .place = {kLeftArrowX, arrowsY},
         .pivot = layout::kLowerLeft,
         .onTap = &Host::leftItem,
         .pressed = "Clothes_Scene/clothes_btn_left_1.png"},
        {.kind = layout::Kind::Button,
         .source = "Clothes_Scene/clothes_btn_right.png",
         .place = {kRightArrowX, arrowsY},
         .pivot = layout::kLowerLeft,
         .onTap = &Host::rightItem,
         .pressed = "Clothes_Scene/clothes_btn_right_1.png"},
        {.kind = layout::Kind::Button,
         .source = "Load_Scene/common_btn3_0.png",
         .place = kBackAt,
         .pivot = layout::kLowerLeft,
         .onTap = &Host::goBack},
        {.kind = layout::Kind::Button,
         .source = "Load_Scene/common_btn2_1.png",
         .place = kBuyAt,
         .pivot = layout::kLowerLeft,
         .onTap = &Host::goBuy},
        {.kind = layout::Kind::Label,
         .source = "返  回",
         .place = kBackCaptionAt,
         .z = kCaptionZ,
         .style = caption},
        {.kind = layout::Kind::Label,
         .source = "购  买",
         .place = kBuyCaptionAt,
         .z = kCaptionZ,
         .style = caption},
    };
}

}  // namespace money_shop
