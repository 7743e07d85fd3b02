// Chooses between the real services (SDL window, sound device, wall clock) and the test
// backend, which runs without any display or sound device and records what it is asked to do.
#pragma once

namespace platform {

enum class Backend { Real, Test };

// Selects the backend for the whole process; call before any other platform service.
// VELLORA_BACKEND=test in the environment selects the test backend as well.
void SelectBackend(Backend backend);
Backend CurrentBackend();
bool IsTestBackend();

}  // namespace platform
