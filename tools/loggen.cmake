# pelix3-loggen: the synthetic log generator.
