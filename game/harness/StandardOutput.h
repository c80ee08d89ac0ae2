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
    // Flushes everything printed. True when it all arrived; otherwise the file cut back and,
    // unless the caller has already said so, one line on standard error naming why.
    bool finish(bool sayWhy = true);

  private:
    std::optional<off_t> fileStart_;
};
