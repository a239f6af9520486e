Option Explicit
Dim a(5), m(2, 3), i, t, s
ReDim b(2): b(0) = 1: ReDim Preserve b(4)
For i = 1 To 10 Step 2: t = t + (i Mod 7) * 2: Next
For Each s In Array(1, "a", Null): t = t & s: Next
m(2, 3) = UBound(a) + LBound(b)
Const k = 3 * 2 & "x"
