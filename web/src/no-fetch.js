// Put before the compiled core in the worker. The worker reaches nothing
// outside the page: without fetch, the core takes its WebAssembly from its
// own text at once, rather than first trying to fetch it from a data:
// address, which the page's policy refuses with an error in the console.
self.fetch = undefined;
