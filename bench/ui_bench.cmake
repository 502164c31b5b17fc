# Benchmarks of the window.
