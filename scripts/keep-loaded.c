/* Preloaded by scripts/sanitize for the window tests under the address sanitizer. Mesa's software GL driver
 * keeps a few blocks reachable only from its own data and is unloaded when the X display closes, before
 * LeakSanitizer looks: they are then reported as leaks in an unknown module, which no suppression can name.
 * With dlclose ignored every library stays mapped to exit, so what its data still points to is not a leak.
 * Our own code is linked into the programs, never unloaded, and its leaks are reported as without this. */
int dlclose(void *handle) {
  (void)handle;
  return 0;
}
