#!/usr/bin/python3
"""Writes "Chiller Electric EIR dataset.xls" from the EnergyPlus chiller
dataset: make_chiller_dataset.py Chillers.idf OUT.xls

Sheets: "Chiller" (one Chiller:Electric:EIR model per row from row 4:
column 1 its name, columns 2 to 26 its fields in order, the six node name
columns empty: a chiller's nodes are named by the diagram), and the curve
sheets "CURVE BIQUADRATIC CAPFT", "CURVE BIQUADRATIC EIRFT" (name, six
coefficients, x and y limits) and "CURVE QUADRATIC EIRFPLR" (name, three
coefficients, x limits), each model's curves in the same row. Rows 1 to 3
hold a title, the column headings and the units."""
import re
import sys

import xlwt

CHILLER_HEADINGS = [
    ("Name", ""), ("ReferenceCapacity", "W"), ("ReferenceCOP", "W/W"),
    ("ReferenceLeavingChilledWaterTemperature", "C"),
    ("ReferenceEnteringCondenserFluidTemperature", "C"),
    ("ReferenceEvaporatorVolumetricWaterFlowRate", "m3/s"),
    ("ReferenceCondenserVolumetricWaterFlowRate", "m3/s"),
    ("CoolingCapacityFunctionOfTemperatureCurve", ""),
    ("ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve", ""),
    ("ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve", ""),
    ("MinimumPartLoadRatio", ""), ("MaximumPartLoadRatio", ""), ("OptimumPartLoadRatio", ""),
    ("MinimumUnloadingRatio", ""), ("ChilledWaterSideInletNode", ""),
    ("ChilledWaterSideOutletNode", ""), ("CondenserSideInletNode", ""),
    ("CondenserSideOutletNode", ""), ("CondenserType", ""), ("CondenserFanPowerRatio", "W/W"),
    ("CompressorMotorEfficiency", ""), ("LeavingChilledWaterLowerTemperatureLimit", "C"),
    ("ChillerFlowMode", ""), ("DesignHeatRecoveryWaterFlowRate", "m3/s"),
    ("HeatRecoveryInletNode", ""), ("HeatRecoveryOutletNode", ""),
]
BIQUADRATIC = ["Name", "Coeff1Constant", "Coeff2X", "Coeff3Xxx2", "Coeff4Y", "Coeff5Yxx2",
               "Coeff6XxY", "MinimumValueOfX", "MaximumValueOfX", "MinimumValueOfY",
               "MaximumValueOfY"]
QUADRATIC = ["Name", "Coeff1Constant", "Coeff2X", "Coeff3Xxx2", "MinimumValueOfX",
             "MaximumValueOfX"]


def objects(text):
    """(type, [fields]) of every object, comments removed."""
    body = "\n".join(line.split("!", 1)[0] for line in text.splitlines())
    for chunk in body.split(";"):
        fields = [f.strip() for f in chunk.split(",")]
        if len(fields) > 1 and fields[0]:
            yield fields[0], fields[1:]


def cell(value):
    try:
        number = float(value)
    except ValueError:
        return value
    return int(number) if re.fullmatch(r"-?\d+", value) else number


def main():
    source, out = sys.argv[1], sys.argv[2]
    with open(source, encoding="latin-1") as f:
        text = f.read()
    chillers, curves = [], {}
    for kind, fields in objects(text):
        k = kind.lower()
        if k == "chiller:electric:eir":
            chillers.append(fields)
        elif k in ("curve:biquadratic", "curve:quadratic"):
            curves[fields[0].lower()] = fields

    book = xlwt.Workbook(encoding="utf-8")
    sheets = [
        ("Chiller", [h for h, _ in CHILLER_HEADINGS], [u for _, u in CHILLER_HEADINGS]),
        ("CURVE BIQUADRATIC CAPFT", BIQUADRATIC, []),
        ("CURVE BIQUADRATIC EIRFT", BIQUADRATIC, []),
        ("CURVE QUADRATIC EIRFPLR", QUADRATIC, []),
    ]
    ws = []
    for name, headings, units in sheets:
        sheet = book.add_sheet(name)
        sheet.write(0, 0, name + " (EnergyPlus chiller dataset)")
        for col, head in enumerate(headings):
            sheet.write(1, col, head)
        for col, unit in enumerate(units):
            if unit:
                sheet.write(2, col, unit)
        ws.append((sheet, len(headings)))

    node_columns = {i for i, (head, _) in enumerate(CHILLER_HEADINGS) if head.endswith("Node")}
    row = 3
    for fields in chillers:
        wanted = [curves.get(fields[i].lower()) if len(fields) > i else None for i in (7, 8, 9)]
        if any(c is None for c in wanted):
            continue
        for col, value in enumerate(fields[:26]):
            if value != "" and col not in node_columns:
                ws[0][0].write(row, col, cell(value))
        for (sheet, width), curve in zip(ws[1:], wanted):
            for col, value in enumerate(curve[:width]):
                if value != "":
                    sheet.write(row, col, cell(value))
        row += 1
    book.save(out)


main()
