#pragma once

namespace platform {

// Under AddressSanitizer: keeps every library loaded so far mapped until the
// process ends. LeakSanitizer names a leak's libraries only at exit, after
// SDL has unloaded the GL driver and its kin; pinned, they keep their names,
// and the suppressions of system libraries (scripts/lsan.supp, which the
// sanitized game reads by default) match them. Elsewhere it does nothing.
void KeepLibrariesForTheLeakReport();

}  // namespace platform
