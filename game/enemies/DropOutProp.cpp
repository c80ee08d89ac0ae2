/*
 * Moves a dropped prop from where it was placed until it is gone. Go() sends it along a curve that
 * ends below the screen, and ForceCollision() replaces that flight with a short pull to a point.
 * Leaving the screen, finishing the pull and being hit all end in leave(), which hides the prop
 * and hands it to its container. The position must be set before Go(), which reads it as the
 * start.
 */
#include "game/enemies/DropOutProp.h"

#include "engine/actions/Actions.h"
#include "engine/services/Random.h"
#include "game/ui/ScreenUnits.h"
#include "game/enemies/CollisionBox.h"

// Returns null when the sprite cannot be set up from its frame, so the result needs a check before
// use.
vf::Ref<DropOutProp> DropOutProp::createWithDropOutPropType(DropOutPropType type) {
    vf::Ref<DropOutProp> prop = vf::make<DropOutProp>();
    if (!prop->initWithSpriteFrameName(frameNameOf(type))) return nullptr;
    prop->setScale(screen::s());
    prop->propType_ = type;
    prop->pull_ =
        vf::make<vf::MoveToThen<DropOutProp>>(*prop, &DropOutProp::ForceCollisionCallBack);
    return prop;
}

const char* DropOutProp::frameNameOf(DropOutPropType type) {
    switch (type) {
    case DropOutPropDiamond1:
        return "drop_out_dimond_1.png";
    case DropOutPropDiamond2:
        return "drop_out_dimond_2.png";
    case DropOutPropDiamond3:
        return "drop_out_dimond_3.png";
    case DropOutPropDoubleAttack:
        return "drop_out_double_attack.png";
    case DropOutPropMagnet:
        return "drop_out_magnet.png";
    case DropOutPropBomb:
        return "drop_out_bomb.png";
    case DropOutPropCaptureStar:
        return "drop_out_capture_star.png";
    case DropOutPropInvincible:
        return "drop_out_invincible.png";
    // Any type not listed above is shown as a coin.
    default:
        return "drop_out_coin.png";
    }
}

void DropOutProp::Go() {
    const float s = screen::s();
    const float middle = screen::D().width * 0.5f;
    const vf::Vec2 start = getPosition();
    const float h = getContentSize().height;

    // Towards the middle of the screen; a prop right on it goes either way.
    int dir = 1;
    if (start.x > middle)
        dir = -1;
    else if (start.x == middle)
        dir = vf::randomInt() % 2 == 0 ? 1 : -1;
    const long k = vf::randomInt() % 100;
    const long m = vf::randomInt() % 500 + 500;

    // With the middle at 320, dir = 1 and k = 40, the peak lies at x = 360, just past the middle.
    const vf::Vec2 peak{middle + float(dir * k), start.y + float(m) * s};
    const vf::Vec2 end{start.x + float(dir * k + dir * 107) * s, screen::O().y - h};
    // Design points per second, not scaled, and never quicker than a second.
    float duration = (start.y - end.y) / 600;
    // A fall of 900 points takes 1.5 seconds; one of 300 would take 0.5 and is raised to 1.
    if (duration < 1.0f) duration = 1.0f;
    // The curve is given the point halfway from start to peak, not the peak: from y = 800 with a
    // peak at 1400, the control point is at 1100.
    const vf::Vec2 control{float(start.x + (double(peak.x) - start.x) * 0.5),
                           float(start.y + (double(peak.y) - start.y) * 0.5)};

    runAction(vf::Sequence::create(
        {vf::Spawn::create(
             {vf::EaseIn::create(vf::BezierTo::create(duration, start, control, end), 1.0f),
              vf::RotateTo::create(duration, 180)}),
         vf::CallFunc::create([this] { OnOutOfScreenCallBack(); })}));
}

void DropOutProp::ForceCollision(vf::Vec2 target) {
    isForceToCollision = true;
    // Ends the curve first, so that it neither moves the prop during the pull nor reaches its own
    // end callback.
    stopAllActions();
    // The target is not followed: the prop flies to where the fighter was.
    if (!pull_)
        pull_ = vf::make<vf::MoveToThen<DropOutProp>>(*this, &DropOutProp::ForceCollisionCallBack);
    // The same action is aimed anew for each pull, and this has to happen before it runs.
    pull_->aim(0.1f, target);
    runAction(pull_);
}

void DropOutProp::ForceCollisionCallBack() {
    OnCollision(0);
}

void DropOutProp::OnOutOfScreenCallBack() {
    leave();
}

void DropOutProp::OnCollision(int) {
    leave();
}

void DropOutProp::leave() {
    stopAllActions();
    setVisible(false);
    // Without a container the prop is only stopped and hidden.
    if (container) container->push_back(vf::share(this));
}

vf::Rect DropOutProp::getCollisionRect() const {
    // The box is not centred: for a prop 100 wide at x = 200 and a screen scale of 1, it runs from
    // 155 to 235.
    return fight::collisionBox(*this, 0.45, 0.45, 0.8, 0.8);
}
