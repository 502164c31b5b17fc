# Tests of pelix3-loggen.
