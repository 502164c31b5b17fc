# Tests of the pelix3-decoder program as a whole.
