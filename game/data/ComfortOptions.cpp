#include "game/data/ComfortOptions.h"

#include "game/data/UserDataManager.h"

namespace comfort {

float shakeScale() {
    switch (UserDataManager::getInstance()->getShakeLevel()) {
    case UserDataManager::kShakeQuarter: return 0.25f;
    case UserDataManager::kShakeOff: return 0.0f;
    default: return 1.0f;
    }
}

bool reduceFlashes() {
    return UserDataManager::getInstance()->getIsReduceFlashes();
}

int flashOpacity(int full) {
    // Under half the light of the full flash: a soft glow rather than a white-out.
    return reduceFlashes() ? full * 2 / 5 : full;
}

} // namespace comfort
