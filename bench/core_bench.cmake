# Benchmarks of the decoder, the CSV writer and pelix3-export.
