Tabulon.SetCellValue 2, 1, Tabulon.GetCellValue(1, 1) * 2
SetCellValue 2, 1, GetCellValue(1, 1) * 2
Call Tabulon.SetCellValue(1, 1, "x")
GetCellScript 1, 1, t, s
GetSelectCell c1, r1, c2, r2
setcellvalue 1, 1, 2.5
ColCount = 40: n = ColCount
Replace 1, 1, 2, 2, False, False, "a", "b"
Set f = Tabulon.Font: f.Name = "Arial"
SaveReport "a"
