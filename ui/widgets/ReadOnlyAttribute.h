#pragma once

// Marks a template field as shown read-only to designers; it changes nothing at run time.
struct ReadOnlyAttribute {};
