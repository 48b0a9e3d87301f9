#include "workbook/matrix/mp_check.h"
