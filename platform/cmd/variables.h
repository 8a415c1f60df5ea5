// The environment as commands see it. PATH is shown in drive form and kept in the host's.
#pragma once

#include "platform/system/drive_table.h"

#include <optional>

namespace quorvan::cmd {

// Failing the name as spelled, the one in capitals.
std::optional<std::string> GetVariable(const std::string& name, const sys::DriveTable& drives);

// An empty value removes the variable.
sys::Status SetVariable(const std::string& name, const std::string& value, const sys::DriveTable& drives);

std::vector<std::string> VariableNames(); // sorted

} // namespace quorvan::cmd
