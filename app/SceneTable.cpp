/*
 * Binds each scene id to the class that implements it and hands the result to the scene registry.
 * A row carries the id, a name, a factory and, for classes that have one, a reset for their
 * statics. Layers are not scenes and have no row, so their resets travel in a second list. Both
 * lists are rebuilt on each registration, and nothing is kept here between calls.
 */
#include "app/SceneTable.h"

#include "scenes/character/AssetsScene.h"
#include "scenes/character/DetailsScene.h"
#include "scenes/character/WarehouseScene.h"
#include "scenes/city/ClothesScene.h"
#include "scenes/city/EgressScene.h"
#include "scenes/city/ElectronicScene.h"
#include "scenes/city/OutScene.h"
#include "scenes/city/ShopScene.h"
#include "scenes/hub/RoomLayer.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/shell/DeadScene.h"
#include "scenes/shell/EndScene.h"
#include "scenes/shell/LoadScene.h"
#include "scenes/shell/MainScene.h"
#include "scenes/shell/SelectPersonScene.h"
#include "scenes/shell/SplashScene.h"
#include "scenes/shell/StoryScene.h"
#include "scenes/shell/TutorialDetailScene.h"
#include "scenes/shell/TutorialLivingScene.h"
#include "scenes/shell/TutorialScene.h"
#include "scenes/stream/PlayScene.h"
#include "scenes/venues/CompanyScene.h"
#include "scenes/venues/DiscoScene.h"
#include "scenes/venues/HospitalScene.h"
#include "scenes/venues/KTVScene.h"
#include "scenes/venues/SchoolScene.h"
#include "scenes/venues/SupermarketScene.h"
#include "scenes/venues/WangbaScene.h"
#include "ui/RoomTopLayer.h"
#include "ui/SceneChange.h"
#include "ui/SceneRegistry.h"

namespace {

// A scene class: made by its `createScene`, its statics reset by its `resetStatics` when it has
// any.
template <class S>
SceneEntry scene(SceneId id, const char* name) {
    // The factory only names S::createScene, so building the table creates no scene. The trailing
    // braces leave the reset empty for the next line to fill.
    SceneEntry entry{id, name, [] { return std::shared_ptr<engine::Scene>(S::createScene()); }, {}};
    // Decided at compile time for each class. A reset that is misspelled or not accessible from
    // here raises no error; the entry just stays without one.
    if constexpr (requires { S::resetStatics(); }) entry.resetStatics = [] { S::resetStatics(); };
    return entry;
}

// A new scene needs its include, an id in SceneId and a row here. The quoted names are typed by
// hand, and nothing checks them against the class.
std::vector<SceneEntry> gameScenes() {
    using enum SceneId;
    return {
        // Shell.
        scene<SplashScene>(Splash, "SplashScene"),
        scene<MainScene>(Main, "MainScene"),
        scene<LoadScene>(Load, "LoadScene"),
        scene<SelectPersonScene>(SelectPerson, "SelectPersonScene"),
        scene<StoryScene>(Story, "StoryScene"),
        scene<TutorialScene>(Tutorial, "TutorialScene"),
        scene<TutorialLivingScene>(TutorialLiving, "TutorialLivingScene"),
        scene<TutorialDetailScene>(TutorialDetail, "TutorialDetailScene"),
        scene<EndScene>(End, "EndScene"),
        scene<DeadScene>(Dead, "DeadScene"),
        // Hub.
        scene<RoomScene>(Room, "RoomScene"),
        // Stream.
        scene<PlayScene>(Play, "PlayScene"),
        // Character screens.
        scene<WarehouseScene>(Warehouse, "WarehouseScene"),
        scene<DetailsScene>(Details, "DetailsScene"),
        scene<AssetsScene>(Assets, "AssetsScene"),
        // City map and shops.
        scene<EgressScene>(Egress, "EgressScene"),
        scene<OutScene>(Out, "OutScene"),
        scene<ShopScene>(Shop, "ShopScene"),
        scene<ElectronicScene>(Electronic, "ElectronicScene"),
        scene<ClothesScene>(Clothes, "ClothesScene"),
        // Venues.
        scene<HospitalScene>(Hospital, "HospitalScene"),
        scene<SchoolScene>(School, "SchoolScene"),
        scene<CompanyScene>(Company, "CompanyScene"),
        scene<SupermarketScene>(Supermarket, "SupermarketScene"),
        // Nightlife.
        scene<KTVScene>(KTV, "KTVScene"),
        scene<WangbaScene>(Wangba, "WangbaScene"),
        scene<DiscoScene>(Disco, "DiscoScene"),
    };
}

// Layers whose class-wide statics live beside the scenes'.
std::vector<std::function<void()>> layerResets() {
    // Detection in scene() covers scene classes only, so a layer that gains class-wide statics has
    // to be added here by hand. These calls are direct: removing a layer's resetStatics breaks the
    // build.
    return {[] { RoomTopLayer::resetStatics(); }, [] { RoomLayer::resetStatics(); }};
}

}  // namespace

void registerScenes() {
    scene_registry::install(gameScenes(), layerResets());
}
