#pragma once
// The fight layer's lists. Each holds a reference to every object in it; an object that leaves
// the fight by itself is given (SetContainer) the list it must put itself into, and the fight
// layer applies the removal lists at the start of the next frame, never while walking a list.
#include "engine/core/Ref.h"

#include <vector>

class Bullet;
class DropOutProp;
class Enemy;
class EnemyBullet;
class Meteorolite;

using BulletList = std::vector<vf::Ref<Bullet>>;
using EnemyList = std::vector<vf::Ref<Enemy>>;
using EnemyBulletList = std::vector<vf::Ref<EnemyBullet>>;
using DropOutPropList = std::vector<vf::Ref<DropOutProp>>;
using MeteoroliteList = std::vector<vf::Ref<Meteorolite>>;

// Takes `object` out of `list` (dropping the list's reference); false when it was not in it.
template <class T> bool eraseFromList(std::vector<vf::Ref<T>>& list, const T* object) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == object) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

template <class T> bool listContains(const std::vector<vf::Ref<T>>& list, const T* object) {
    for (const auto& item : list)
        if (item.get() == object) return true;
    return false;
}
