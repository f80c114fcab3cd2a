// Used by a, uses nothing: no cycle.
