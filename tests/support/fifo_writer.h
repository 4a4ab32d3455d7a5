#pragma once

#include <string>
#include <vector>

// Opens the FIFO at `path` for writing once a reader has it open (waiting up
// to `timeoutSeconds`), writes the chunks in turn with `pauseMs` between
// them, and closes it. False when no reader came or a write failed.
bool FeedFifo(const std::string& path, const std::vector<std::string>& chunks, int timeoutSeconds = 20,
              int pauseMs = 0);
