/* The module carries resources only; it is loaded as a data file. */
int qlm_test_resource_module_marker = 1;
