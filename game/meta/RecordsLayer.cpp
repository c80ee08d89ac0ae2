#include "game/meta/RecordsLayer.h"

#include "engine/assets/AtlasMap.h"
#include "engine/core/Stage.h"
#include "game/ui/PanelOpener.h"
#include "game/ui/NumberFonts.h"
#include "game/ui/OverlayInput.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/WatchHooks.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Board coordinates (the board picture is 720 x 960): the best marks under the title, then
// the column heads and ten rows.
constexpr float kBestMarkY = 860, kBestDistanceY = 808, kHeaderY = 745;
constexpr float kFirstRowY = 688, kRowStep = 60;
constexpr float kPlaceX = 58, kMarkX = 96, kDistanceX = 240, kFighterX = 366, kDateX = 528, kWatchX = 692;
// Widest a number may be drawn in its column; longer numbers are drawn smaller.
// The date leaves room at the row's end for the watch button of a place with a replay.
constexpr float kMarkWidth = 136, kDistanceWidth = 118, kDateWidth = 128, kWatchScale = 0.8f;
constexpr float kNumberScale = 0.9f, kHeadScale = 0.8f, kNameScale = 0.85f;

// A small-font number no wider than `width`.
vf::Ref<vf::NumberLabel> fitted(const std::string& text, float width, float scale) {
    auto label =
        vf::NumberLabel::create(text, kDistanceDigitsSmall.file, kDistanceDigitsSmall.cellWidth,
                                kDistanceDigitsSmall.cellHeight, NumberFont::kFirst);
    if (!label) return nullptr;
    const float natural = label->getContentSize().width;
    label->setScale(natural > 0 ? std::min(scale, width / natural) : scale);
    return label;
}

// Splits a date packed as decimal digits: 20240307 gives 2024, then 202403 % 100 = 3, then 7,
// printed as "2024-03-07". Zero padding keeps the dashes at characters 4 and 7, where addRow draws
// them.
std::string dateText(int yyyymmdd) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100,
                  yyyymmdd % 100);
    return text;
}

} // namespace

vf::Ref<RecordsLayer> RecordsLayer::create() {
    auto layer = vf::make<RecordsLayer>();
    return layer->init() ? layer : nullptr;
}

RecordsLayer* RecordsLayer::showOverRunningScene() {
    vf::Scene* scene = vf::Stage::instance().getRunningScene();
    if (!scene) return nullptr;
    PanelOpener* home = nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* open = dynamic_cast<RecordsLayer*>(child.get())) return open;
        if (!home) home = dynamic_cast<PanelOpener*>(child.get());
    }
    auto panel = create();
    if (!panel) return nullptr;
    if (home) {
        home->enableKeyboardEvent(false);
        panel->setOpener(home);
    }
    scene->addChild(panel, kZOrder);
    return panel.get();
}

bool RecordsLayer::init() {
    if (!initWithColor({0, 0, 0, 210})) return false;
    vf::loadAtlasesFor(kScreenId);
    table_ = RoundRecords::load();

    // Every touch is the panel's; one that ends off the board closes it.
    touchListener_ = takeEveryTouch(this);
    touchListener_->onTouchEnded = [this](const vf::Touch& touch) {
        if (!board_ || !board_->getBoundingBox().containsPoint(touch.getLocation())) onClose();
    };
    // Its only choice is to close: Back, Enter and the controller's A all do.
    vf::ScreenRules rules = panelRules([this] { onClose(); }, [this] { return closeButton_.get(); });
    rules.onKeyPressed = [this](vf::KeyCode key) {
        if (key != vf::KeyCode::Enter && key != vf::KeyCode::GamepadA) return false;
        onClose();
        return true;
    };
    setScreenRules(std::move(rules));

    board_ = vf::Sprite::createWithSpriteFrameName("records_board.png");
    if (!board_) return true; // the missing frame is logged; the panel still closes
    const vf::Size d = screen::D();
    board_->setPosition(d.width / 2, screen::O().y + screen::V().height / 2);
    board_->setScale(screen::s());
    addChild(board_);
    addCloseButton();

    UserDataManager* data = UserDataManager::getInstance();
    addBest("records_best_mark.png", kBestMarkY, data->getUserBestMark(), bestMark_);
    addBest("records_best_distance.png", kBestDistanceY, data->getUserBestDistance(),
            bestDistance_);
    if (table_.empty()) {
        addPicture("records_empty.png", {360, 430}, {0.5f, 0.5f});
        return true;
    }
    addHeader(kHeaderY);
    for (size_t i = 0; i < table_.size(); ++i)
        addRow(int(i) + 1, table_[i], kFirstRowY - kRowStep * float(i));
    return true;
}

void RecordsLayer::addCloseButton() {
    closeButton_ = addBoardCloseButton(board_.get(), 30, [this] { onClose(); });
}

// Needs board_ to exist. The board owns the picture, so the returned pointer is only for further
// adjustment, and it is null when the frame is missing.
vf::Sprite* RecordsLayer::addPicture(const char* frame, vf::Vec2 at, vf::Vec2 anchor) {
    auto picture = vf::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    picture->setAnchorPoint(anchor);
    picture->setPosition(at);
    board_->addChild(picture);
    return picture.get();
}

// The caption ends at x = 350 and the number starts at 370, so the gap stays 20 however wide
// either one is. The label is stored through the reference, which keeps it reachable from the
// getters.
void RecordsLayer::addBest(const char* caption, float y, int value,
                           vf::Ref<vf::NumberLabel>& label) {
    if (vf::Sprite* picture = addPicture(caption, {350, y}, {1, 0.5f})) picture->setScale(0.8f);
    if (!(label = screen::bigNumber(value))) return;
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(370, y);
    label->setScale(0.75f);
    board_->addChild(label);
}

vf::Ref<vf::Button> RecordsLayer::addWatchButton(const RoundRecord& record, float y) {
    // Only a place whose replay reads has one; a damaged file is set aside and gives none.
    const watching::Hooks& hooks = watching::hooks();
    if (!hooks.hasReplay || !hooks.watchPlace || !hooks.hasReplay(record)) return nullptr;
    vf::loadAtlasesFor(watching::kAtlases);
    auto button = vf::Button::create("records_watch.png");
    if (!button) return nullptr;
    button->setPosition(kWatchX, y);
    button->setScale(kWatchScale);
    button->setOnClick([record](vf::Button*) {
        AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
        watching::hooks().watchPlace(record);
    });
    board_->addChild(button);
    return button;
}

void RecordsLayer::addHeader(float y) {
    for (auto [frame, x] : {std::pair{"records_points.png", kMarkX},
                            {"records_distance.png", kDistanceX},
                            {"records_fighter.png", kFighterX},
                            {"records_date.png", kDateX}})
        if (vf::Sprite* head = addPicture(frame, {x, y}, {0, 0.5f})) head->setScale(kHeadScale);
}

void RecordsLayer::addRow(int placeNumber, const RoundRecord& record, float y) {
    if (vf::Sprite* stripe = addPicture("records_row.png", {360, y}, {0.5f, 0.5f}))
        if (placeNumber <= 3) stripe->setColor({255, 200, 80}); // the podium
    Row row;
    auto put = [&](vf::Ref<vf::NumberLabel> label, float x, vf::Vec2 anchor) {
        if (!label) return label;
        label->setAnchorPoint(anchor);
        label->setPosition(x, y);
        board_->addChild(label);
        return label;
    };
    row.place = put(fitted(std::to_string(placeNumber), 60, 1.0f), kPlaceX, {0.5f, 0.5f});
    row.mark = put(fitted(std::to_string(record.mark), kMarkWidth, kNumberScale), kMarkX, {0, 0.5f});
    row.distance = put(fitted(std::to_string(record.distance), kDistanceWidth, kNumberScale),
                       kDistanceX, {0, 0.5f});
    // The font has digits only: the dashes of the date are pictures in the cells left empty.
    row.date = put(fitted(dateText(record.date), kDateWidth, kNumberScale), kDateX, {0, 0.5f});
    if (row.date) {
        const float cell = float(row.date->getCellWidth());
        for (int at : {4, 7}) {
            auto dash = vf::Sprite::createWithSpriteFrameName("records_dash.png");
            if (!dash) continue;
            dash->setPosition(cell * (float(at) + 0.5f), row.date->getContentSize().height / 2);
            row.date->addChild(dash);
        }
    }
    row.watch = addWatchButton(record, y);
    const std::string name = "records_fighter_" + std::to_string(record.fighter) + ".png";
    if (vf::Sprite* fighter = addPicture(name.c_str(), {kFighterX, y}, {0, 0.5f})) {
        fighter->setScale(kNameScale);
        row.fighter = vf::share(fighter);
    }
    rows_.push_back(row);
}

void RecordsLayer::onClose() {
    // A removed panel has no parent, so the second call ends before it can play the click or touch
    // the opener again.
    if (!getParent()) return; // a tap and a key in one frame
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    // Null when the panel was opened over a scene without a home scene.
    if (opener_) opener_->enableKeyboardEvent(true);
    // Keeps the panel alive until the listener that called us returns.
    vf::Ref<RecordsLayer> keep = vf::share(this);
    removeFromParent(true);
}
