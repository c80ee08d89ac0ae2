#pragma once
// What the fight layer calls on the scene that holds it: the crash, the collected bomb and
// capture props, and the texts of the scene's three number labels.
#include <string>

class FightLayerHost {
  public:
    virtual ~FightLayerHost() = default;

    // The fighter has crashed (and no free rebirth forgave it).
    virtual void OnFighterCrash() = 0;
    // A bomb prop, or a capture prop, was collected: one more in the button's stock.
    virtual void collectOneBomb() = 0;
    virtual void collectOneCapture() = 0;

    // The points label ("%d"), the coin label ("%d") and the distance label ("%ld").
    virtual void setPointsLabelText(const std::string& text) = 0;
    virtual void setCoinLabelText(const std::string& text) = 0;
    virtual void setDistanceLabelText(const std::string& text) = 0;
};
