#pragma once
// The classes of the 22 enemy kinds; their numbers and pictures are in the kinds' table
// (EnemyKindTable). Some differ from the base in their path, counter-attack timers or crash:
//   money plane, ten numbered levels: the base path;
//   force leader: the base path, and its crash takes its followers down and shakes the layer;
//   special planes 1 to 6: slow routes with hover lines and return-fire timers;
//   random planes 1 to 4: fast straight dives whose strength grows with the distance.
#include "game/enemies/Enemy.h"

// A plane with the base path.
template <EnemyType Type> class BaseEnemyKind : public Enemy {
  public:
    BaseEnemyKind() { enemyType = Type; }
};

class EnemyLevelMoney : public BaseEnemyKind<EnemyTypeMoney> {
  public:
    static vf::Ref<EnemyLevelMoney> create(const std::string& frameName,
                                           const std::string& shadowFrameName);
};

// Flies with the four other planes of its wave; shot down, it takes them with it.
class EnemyLevelForce : public BaseEnemyKind<EnemyTypeForce> {
  public:
    static vf::Ref<EnemyLevelForce> create(const std::string& frameName,
                                           const std::string& shadowFrameName);
    void OnCrash() override;
    // Filled by the spawn schedule right after the wave is created.
    void addFollower(Enemy* follower);
    const EnemyList& getFollowers() const { return followers_; }

  private:
    EnemyList followers_;
};

class EnemyLevel1 : public BaseEnemyKind<EnemyTypeLevel1> {
  public:
    static vf::Ref<EnemyLevel1> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel2 : public BaseEnemyKind<EnemyTypeLevel2> {
  public:
    static vf::Ref<EnemyLevel2> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel3 : public BaseEnemyKind<EnemyTypeLevel3> {
  public:
    static vf::Ref<EnemyLevel3> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel4 : public BaseEnemyKind<EnemyTypeLevel4> {
  public:
    static vf::Ref<EnemyLevel4> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel5 : public BaseEnemyKind<EnemyTypeLevel5> {
  public:
    static vf::Ref<EnemyLevel5> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel6 : public BaseEnemyKind<EnemyTypeLevel6> {
  public:
    static vf::Ref<EnemyLevel6> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel7 : public BaseEnemyKind<EnemyTypeLevel7> {
  public:
    static vf::Ref<EnemyLevel7> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel8 : public BaseEnemyKind<EnemyTypeLevel8> {
  public:
    static vf::Ref<EnemyLevel8> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel9 : public BaseEnemyKind<EnemyTypeLevel9> {
  public:
    static vf::Ref<EnemyLevel9> create(const std::string& frameName,
                                       const std::string& shadowFrameName);
};

class EnemyLevel10 : public BaseEnemyKind<EnemyTypeLevel10> {
  public:
    static vf::Ref<EnemyLevel10> create(const std::string& frameName,
                                        const std::string& shadowFrameName);
};

// The special planes share the rush exit; each flies its own route in normal flight.
class SpecialEnemy : public Enemy {
  public:
    void Go(EnemyState state, long distance) override;

  protected:
    // The route of normal flight, from where the plane is now.
    virtual void flyRoute() = 0;
    // Speed divisor of the rush exit: 1, or 2 for the sixth plane (900 t instead of 1800 t).
    virtual float rushSlowdown() const { return 1.0f; }
    // y of the middle line and of the hover line (the plane's top edge at the visible top).
    float middleLineY() const;
    float hoverLineY() const;
    // A straight leg that keeps x, at `speed`, and its duration.
    float legDuration(float fromY, float toY, float speed) const;
    // CounterAttack after `delay` seconds, then `repeat` more times every `interval`.
    void scheduleCounterAttack(float delay, unsigned repeat = 0, float interval = 0);
};

class EnemySpecialLevel1 : public SpecialEnemy {
  public:
    static vf::Ref<EnemySpecialLevel1> create(const std::string& frameName,
                                              const std::string& shadowFrameName);
    void CounterAttack(float dt) override;

  protected:
    void flyRoute() override;
};

class EnemySpecialLevel2 : public SpecialEnemy {
  public:
    static vf::Ref<EnemySpecialLevel2> create(const std::string& frameName,
                                              const std::string& shadowFrameName);
    void CounterAttack(float dt) override;

  protected:
    void flyRoute() override;
};

class EnemySpecialLevel3 : public SpecialEnemy {
  public:
    static vf::Ref<EnemySpecialLevel3> create(const std::string& frameName,
                                              const std::string& shadowFrameName);

  protected:
    void flyRoute() override;
};

class EnemySpecialLevel4 : public SpecialEnemy {
  public:
    static vf::Ref<EnemySpecialLevel4> create(const std::string& frameName,
                                              const std::string& shadowFrameName);

  protected:
    void flyRoute() override;
};

class EnemySpecialLevel5 : public SpecialEnemy {
  public:
    static vf::Ref<EnemySpecialLevel5> create(const std::string& frameName,
                                              const std::string& shadowFrameName);

  protected:
    void flyRoute() override;
};

class EnemySpecialLevel6 : public SpecialEnemy {
  public:
    static vf::Ref<EnemySpecialLevel6> create(const std::string& frameName,
                                              const std::string& shadowFrameName);

  protected:
    void flyRoute() override;
    float rushSlowdown() const override { return 2.0f; }
};

// The random planes: hit points and points from the distance (points over the row's), speed
// from the distance and a factor of the kind.
class RandEnemy : public Enemy {
  public:
    void Go(EnemyState state, long distance) override;

  protected:
    explicit RandEnemy(double speedFactor) : speedFactor_(speedFactor) {}

  private:
    double speedFactor_;
};

class EnemyRand1 : public RandEnemy {
  public:
    EnemyRand1() : RandEnemy(1.0) {}
    static vf::Ref<EnemyRand1> create(const std::string& frameName,
                                      const std::string& shadowFrameName);
};

class EnemyRand2 : public RandEnemy {
  public:
    EnemyRand2() : RandEnemy(1.05) {}
    static vf::Ref<EnemyRand2> create(const std::string& frameName,
                                      const std::string& shadowFrameName);
};

class EnemyRand3 : public RandEnemy {
  public:
    EnemyRand3() : RandEnemy(1.15) {}
    static vf::Ref<EnemyRand3> create(const std::string& frameName,
                                      const std::string& shadowFrameName);
};

class EnemyRand4 : public RandEnemy {
  public:
    EnemyRand4() : RandEnemy(1.25) {}
    static vf::Ref<EnemyRand4> create(const std::string& frameName,
                                      const std::string& shadowFrameName);
};
