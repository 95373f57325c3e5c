// Included by the foundation's most used files: a reference that brings the
// toolkit's start-up objects (messages, holders, run-time classes) into
// every program that links one of them.
#pragma once

extern int ExtToolkitStartupAnchor;
[[gnu::used]] static int* const s_pToolkitStartupAnchor = &ExtToolkitStartupAnchor;
