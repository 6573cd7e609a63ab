// Keeps a platform part that has no code yet a valid library.
