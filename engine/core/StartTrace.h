#pragma once
// The start's milestones, for finding where a slow start spends its time.
//
// With WEAVE_START_TRACE=1 in the environment each mark prints one JSON line on stdout,
// {"start_mark":"what","unix_ns":N}, with the wall clock, so that a script that started the
// program can lay the marks against the moment it did (tools/native-start --trace). Without
// it a mark costs one test of a flag. Marks are for the start only: they take no lock, and
// either of the start's two threads may mark (each mark is one printf).

namespace weave::starttrace {

/// Whether marks print (the environment, read once).
bool enabled();
/// Prints the mark `what` (a literal) when enabled.
void mark(const char* what);

}  // namespace weave::starttrace
