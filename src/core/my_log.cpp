#include "core/my_log.h"

void MyLog::Log(std::string_view /*msg*/) {}

void MyLog::LogWarning(std::string_view /*msg*/) {}

void MyLog::LogError(std::string_view /*msg*/) {}

void MyLog::DebugVector3(engine::Vector3 /*v*/) {}
