#pragma once

// Names the system's zone file in TZ when TZ is unset. Without it the C library looks at
// /etc/localtime again on every local time conversion, and reading a report of many dated rows
// then spends most of its time in those checks. The zone stays the system's own.
void PinLocalTimeZone();
