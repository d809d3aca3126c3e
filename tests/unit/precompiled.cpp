// The unit tests' precompiled header is built from this file; it holds no code of its own.
