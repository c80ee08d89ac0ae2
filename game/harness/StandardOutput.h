#pragma once
// Standard output as a script reads it: what the program printed there either arrived whole
// or the program fails. A regular file it was sent to (`> file`) is cut back to what it held
// before the program began, so a full disk leaves no half of a listing behind.
#include <sys/types.h>

#include <optional>

class StandardOutput {
  public:
    // Notes where a regular file behind standard output stood: construct before printing.
    StandardOutput();
    // Flushes everything printed. True when it all arrived; otherwise one line on standard
    // error naming why, and the file cut back.
    bool finish();

  private:
    std::optional<off_t> fileStart_;
};
