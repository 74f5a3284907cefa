#pragma once
// The difficulty curve of a campaign at a glance: the bot's shots, deaths and game seconds per
// level, in list order, as three stacked charts in one PNG (failed levels marked in red).
#include <string>
#include <vector>

namespace tetherdash {

struct ValidationRow;

bool WriteDifficultyPlot(const std::vector<ValidationRow>& rows, const std::string& pngPath);

}  // namespace tetherdash
