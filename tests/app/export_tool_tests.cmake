# Tests of pelix3-export.
