#include "workbook/matrix/ctp_check.h"
