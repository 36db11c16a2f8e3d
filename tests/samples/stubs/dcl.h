/* The driver layer that the generated sources call. */
#pragma once

typedef unsigned char kal_uint8;

enum { GPIO_CMD_SET_MODE_0, GPIO_CMD_SET_MODE_1, GPIO_CMD_SET_MODE_2, GPIO_CMD_SET_MODE_3 };
enum { GPIO_CLK0, GPIO_CLK1, GPIO_CLK2 };
enum { BSK_none_clk, BSK_32k_clk };
enum { EINT_CHANNEL_NOT_EXIST = 0xff, DCL_ADC_ERR_CHANNEL_NO = 0xff };

/* A line of the engineering menu */
typedef struct {
    enum { GPIO_VALID, GPO_VALID } kind;
    int number;
    const unsigned char* name;
    const void* extra;
} GPIO_MAP_ENTRY;

/* The feature phone's regulators */
typedef int DCL_HANDLE;
typedef void DCL_CTRL_DATA_T;
enum { DCL_FALSE, DCL_TRUE };
enum { DCL_PMU, FLAGS_NONE };
enum { LDO_BUCK_SET_EN, LDO_BUCK_SET_VOLTAGE, LDO_BUCK_SET_SLEEP_VOLTAGE };
enum ldo { VCORE, VIO28, VCAMA, VCAMD, VMC, VSIM1, VSIM2, VVIB };
enum volt {
    PMU_VOLT_00_900000_V,
    PMU_VOLT_01_200000_V,
    PMU_VOLT_01_800000_V,
    PMU_VOLT_02_800000_V,
    PMU_VOLT_03_000000_V
};
typedef struct {
    enum ldo mod;
    int enable;
} PMU_CTRL_LDO_BUCK_SET_EN;
typedef struct {
    enum ldo mod;
    enum volt voltage;
} PMU_CTRL_LDO_BUCK_SET_VOLTAGE;
typedef struct {
    enum ldo mod;
    enum volt sleepVoltage;
} PMU_CTRL_LDO_BUCK_SET_SLEEP_VOLTAGE;
DCL_HANDLE DclPMU_Open(int device, int flags);
void DclPMU_Control(DCL_HANDLE handle, int command, DCL_CTRL_DATA_T* data);
void DclPMU_Close(DCL_HANDLE handle);

/* The Android phone's regulators */
enum pmu_ldo {
    PMU_LDO_NONE,
    PMU_LDO_VCAMA,
    PMU_LDO_VCAMD,
    PMU_LDO_VCAM_IO,
    PMU_LDO_VCAM_AF,
    PMU_LDO_VGP1,
    PMU_LDO_VGP2,
    PMU_LDO_VMC,
    PMU_LDO_VIO28,
    PMU_LDO_VUSB33,
    PMU_LDO_VVIB
};
void pmu_ldo_enable(enum pmu_ldo ldo, int on);
