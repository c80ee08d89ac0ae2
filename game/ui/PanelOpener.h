#pragma once
// The screen a panel was opened over, told when the panel closes so that it takes its keys
// back (the home scene opens the settings, the shop, the slot machine and the records).
class PanelOpener {
  public:
    // Off at once; on again shortly after (a panel calls this with true as it closes).
    virtual void enableKeyboardEvent(bool on) = 0;
    // After a new language is chosen on the settings panel's options board: the opener shown
    // again in that language, with the panel and the board open on it as they were.
    virtual void showAgainInNewLanguage() = 0;

  protected:
    ~PanelOpener() = default;
};
