#pragma once
// The property-list reader on any bytes: it never crashes, gives a one-line reason for what it
// refuses, never returns a value nested deeper than kPlistMaxDepth, and what it returns can be
// read through every accessor. Dictionaries also go through the particle burst, as the game's
// particle file does (configuration, a second of emission, drawing), and every string through
// the atlas geometry readers.
#include "engine/assets/Plist.h"
#include "engine/assets/Texture.h"
#include "engine/core/DrawList.h"
#include "engine/ui/ParticleSystem.h"
#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <vector>

namespace vf::fuzz {

// Touches every value; false when the nesting is deeper than the reader allows.
inline bool walkPlist(const PlistValue& value, int containers, size_t& visited) {
    ++visited;
    (void)value.asNumber();
    (void)value.asInteger();
    (void)value.asBool();
    if (value.isString()) {
        const std::string& text = value.asString();
        (void)parsePlistPoint(text);
        (void)parsePlistSize(text);
        if (auto rect = parsePlistRect(text)) {
            // The geometry readers refuse what is not finite.
            if (!std::isfinite(rect->x) || !std::isfinite(rect->w)) return false;
        }
    }
    if (!value.isArray() && !value.isDict()) return true;
    if (containers + 1 > kPlistMaxDepth) return false;
    for (const PlistValue& item : value.asArray())
        if (!walkPlist(item, containers + 1, visited)) return false;
    for (const auto& [key, member] : value.asDict()) {
        if (value.get(key) == nullptr) return false;
        if (!walkPlist(member, containers + 1, visited)) return false;
    }
    return true;
}

inline Problem particleBurst(const PlistValue& dict) {
    static Ref<Texture> texture = Texture::fromPixels("fuzz-dot.png", 2, 2, std::vector<uint8_t>(16, 255));
    Ref<ParticleSystem> burst = make<ParticleSystem>();
    if (!burst->initWithDictionary(dict, texture)) return {};
    DrawList list;
    for (int frame = 0; frame < 60; ++frame) {
        burst->update(1.0f / 60);
        list.clear();
        burst->visit(list, Affine{}, 255);
        if (burst->getParticleCount() > burst->getTotalParticles())
            return "a particle burst holds more particles than its maximum";
    }
    return {};
}

inline Problem plistTarget(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<PlistValue> value = parsePlist(asText(data, size), &error);
    if (!value) {
        if (error.empty()) return "a property list was refused without a reason";
        if (error.find('\n') != std::string::npos) return "a refusal reason spans several lines";
        return {};
    }
    size_t visited = 0;
    if (!walkPlist(*value, 0, visited)) return "a value came back nested deeper than the limit";
    if (value->isDict()) return particleBurst(*value);
    return {};
}

} // namespace vf::fuzz
