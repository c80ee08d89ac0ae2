#pragma once
// The player's plane: flame, shadow, two capture slots and the invincibility and magnet looks.
// It holds no game rules; the fight layer moves it and asks it geometric questions.
#include "game/enemies/Collision.h"

#include <string>

class Fighter : public Collision {
  public:
    Fighter() = default;
    // Null when the fighter's frame is not in the frame cache. The fighter is scaled by s.
    static vf::Ref<Fighter> create(const std::string& frameName, const std::string& shadowFrameName,
                                   int fighterIndex);

    void initFighterShadow(const std::string& shadowFrameName);

    // A hit on the fighter is handled by the fight layer.
    void OnCollision(int force) override;
    // The middle 70 % of the picture.
    vf::Rect getCollisionRect() const override;
    // Three fighter widths wide, from half a height below the centre to 1.5 heights above.
    vf::Rect getCollisionRectInMagnetState() const;

    // The collision rectangle outlined, with a dot at its centre, for players who steer by it.
    // Drawn only: the round plays the same with or without it.
    void addHitboxMarker();
    static constexpr int kHitboxMarkerTag = 7301;

    void InvincibleStateBegin();
    void InvincibleStateEnd();
    void MagnetStateBegin();
    void MagnetStateEnd();
    void restoreMagenetLightScale();
    void restoreMagenetLightScale2();

    // True while at least one capture slot is free.
    bool getIsCanCapture() const;
    // Shows a captured enemy of that type in the left slot if free, else in the right one.
    void captureOneEnemy(int enemyType);
    vf::Vec2 getLeftCaptureWorldPosition() const;
    vf::Vec2 getRightCaptureWorldPosition() const;

    int getFighterIndex() const { return fighterIndex_; }
    vf::Sprite* getShadow() const { return shadow; }
    vf::Sprite* getFlame() const { return flame_; }
    vf::Sprite* getLeftCaptureSlot() const { return leftCapture_; }
    vf::Sprite* getRightCaptureSlot() const { return rightCapture_; }
    vf::Sprite* getInvincibleLight() const { return invincibleLight_; }
    vf::Sprite* getMagnetLight1() const { return magnetLight1_; }
    vf::Sprite* getMagnetLight2() const { return magnetLight2_; }

  private:
    int fighterIndex_ = 1;
    // Children; the fighter's child list owns them.
    vf::Sprite* shadow = nullptr;
    vf::Sprite* flame_ = nullptr;
    vf::Sprite* leftCapture_ = nullptr;
    vf::Sprite* rightCapture_ = nullptr;
    vf::Sprite* invincibleLight_ = nullptr;
    vf::Sprite* magnetLight1_ = nullptr;
    vf::Sprite* magnetLight2_ = nullptr;
};
