x = 2 ^ 3 ^ 2 - -2 ^ 2 + 7 \ 2 + 7.5 \ 2 + -7 Mod 3
y = "1" + 2 & "a" & 1 + True + (Not 0) + (5 And 3) Or 8 Xor 1 Eqv 2 Imp 3
z = Null + 1: w = Empty = 0: v = Empty = ""
u = &HFFFF + &O17 + &H10000& + 1.5E-7 + .5
t = 1 < "2" And "a" <> "b" Or x >= y
Set o = Nothing: b = o Is Nothing
